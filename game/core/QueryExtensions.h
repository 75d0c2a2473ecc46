// The query sends offered to everything that may send queries (commands, queries and controllers). Each asks the
// sender for its architecture and performs the send of the same name there; the behaviour lives in IArchitecture.
#pragma once

#include <type_traits>
#include <utility>

#include "game/core/Capabilities.h"

namespace ringmerge {

class QueryExtensions : public virtual IBelongToArchitecture {
public:
    template <typename TQuery>
    auto SendQuery(TQuery&& query) const {
        return GetArchitecture()->SendQuery(std::forward<TQuery>(query));
    }
    template <typename TQuery>
    auto SendQueryFromPool() const {
        return GetArchitecture()->SendQueryFromPool<TQuery>();
    }
    template <typename TQuery, typename TP = typename TQuery::Parameter>
    auto SendQueryFromPool(std::type_identity_t<TP> parameter) const {
        return GetArchitecture()->SendQueryFromPool<TQuery, TP>(std::move(parameter));
    }
    template <typename TQuery, typename TP = typename TQuery::Parameter>
    auto SendQuery(std::type_identity_t<TP> parameter) const {
        return GetArchitecture()->SendQuery<TQuery, TP>(std::move(parameter));
    }
};

}  // namespace ringmerge
