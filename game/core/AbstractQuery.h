// The query role: computes a result and changes nothing. A query may get models and systems and send queries.
// AbstractQuery<TResult> is evaluated without a parameter, AbstractQuery<TResult, TParameter> with one; both name
// their Result (and Parameter) so that sends deduce them.
#pragma once

#include <utility>

#include "game/core/Capabilities.h"
#include "game/core/QueryExtensions.h"

namespace ringmerge {

class IQueryRole : public virtual ICanSetArchitecture,
                   public ICanGetModel,
                   public ICanGetSystem,
                   public QueryExtensions {};

template <typename TResult>
class IQuery : public IQueryRole {
public:
    using Result = TResult;

    virtual TResult Do() = 0;
};

template <typename TResult, typename TParameter>
class IParameterQuery : public IQueryRole {
public:
    using Result = TResult;
    using Parameter = TParameter;

    virtual TResult Do(TParameter parameter) = 0;
};

template <typename TResult, typename TParameter = void>
class AbstractQuery : public IParameterQuery<TResult, TParameter>, public ArchitectureMember {
public:
    TResult Do(TParameter parameter) final { return OnDo(std::move(parameter)); }

protected:
    virtual TResult OnDo(TParameter parameter) = 0;
};

template <typename TResult>
class AbstractQuery<TResult, void> : public IQuery<TResult>, public ArchitectureMember {
public:
    TResult Do() final { return OnDo(); }

protected:
    virtual TResult OnDo() = 0;
};

}  // namespace ringmerge
