// Navigation through the asset's values, and the messages of the reader.
#include "engine/resources/FieldReader.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/text/Excerpt.h"

namespace engine {

// One Context holds the asset, the reference list and the error count for every reader derived
// from this one; they copy only its raw pointer. The member `owner` is declared before `context`,
// so it is already set when `owner.get()` runs; swapping the declarations would break this.
FieldReader::FieldReader(const JsonAsset& asset, std::vector<NodeReference>* references)
    : owner(std::make_shared<Context>(Context{asset, references})), context(owner.get()), value(&asset.Root()) {}

FieldReader::FieldReader(const FieldReader& from, const nlohmann::json* value, Step step, std::string_view key,
                         size_t index)
    : context(from.context), value(value), from(&from), step(step), key(key), index(index) {}

// A missing member, or a value that is no object, gives a reader with a null value that still
// knows its step. Lookups can therefore be chained through absent fields, and Error can still name
// the field that was asked for.
FieldReader FieldReader::Field(std::string_view name) const {
    const nlohmann::json* member = nullptr;
    if (value && value->is_object())
        if (const auto found = value->find(name); found != value->end()) member = &*found;
    return FieldReader(*this, member, Step::Member, name, 0);
}

FieldReader FieldReader::At(size_t index) const {
    const nlohmann::json* element = value && value->is_array() && index < value->size() ? &(*value)[index] : nullptr;
    return FieldReader(*this, element, Step::Element, {}, index);
}

FieldReader::Location FieldReader::Locate() const {
    Location location;
    location.value = value;
    location.spelled = std::make_shared<const Location::Spelled>(Location::Spelled{Pointer(), Path()});
    return location;
}

// The new reader shares this one's context, so its errors count here too. Its `from` is cleared
// because the spelled-out place replaces the chain of steps, which may be gone by the time it
// reports.
FieldReader FieldReader::At(const Location& location) const {
    FieldReader located(*this, location.value, Step::Whole, {}, 0);
    located.owner = owner;
    located.from = nullptr;
    located.spelled = location.spelled;
    return located;
}

// Readers made by a step hold no owner, so this walks back to the start of the chain and locates
// from there, passing on whatever ownership that reader has.
FieldReader FieldReader::Detached() const {
    const FieldReader* whole = this;
    while (whole->from)
        whole = whole->from;
    return whole->At(Locate());
}

// Recurses to the start of the chain, then appends one step per level on the way back. Member
// "attack" of element 3 of "tableList" gives "/tableList/3/attack" here and "tableList[3].attack"
// from Path.
std::string FieldReader::Pointer() const {
    switch (step) {
        case Step::Whole:
            return spelled ? spelled->pointer : std::string();
        case Step::Member: {
            std::string text = from->Pointer();
            JsonAsset::AppendKey(text, key);
            return text;
        }
        case Step::Element:
            return from->Pointer() + "/" + std::to_string(index);
    }
    return {};
}

std::string FieldReader::Path() const {
    switch (step) {
        case Step::Whole:
            return spelled ? spelled->path : std::string();
        case Step::Member: {
            std::string text = from->Path();
            if (!text.empty()) text += '.';
            text += key;
            return text;
        }
        case Step::Element:
            return from->Path() + "[" + std::to_string(index) + "]";
    }
    return {};
}

void FieldReader::Error(std::string_view message) const {
    std::string line = context->asset.Where(Pointer());
    if (const std::string shown = Path(); !shown.empty()) line += ": field \"" + shown + "\"";
    line += ": ";
    line += message;
    Log::Error(line);
    // The count is shared, so Read and ReadList notice failures in nested values by comparing it
    // before and after.
    ++context->errors;
}

// Dereferences the value, so it must exist. Invalid UTF-8 is replaced in the dump, because the
// library's strict mode would throw while the message is being built.
bool FieldReader::Expected(std::string_view what) const {
    std::string found;
    if (value->is_object())
        found = "an object";
    else if (value->is_array())
        found = "an array";
    else
        found = Excerpt(value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    Error(Format("expected {0}, found {1}", what, found));
    return false;
}

bool FieldReader::IsNull() const {
    return value->is_null();
}
bool FieldReader::IsBoolean() const {
    return value->is_boolean();
}
bool FieldReader::IsNumber() const {
    return value->is_number();
}
// True for signed and unsigned storage alike: 5 and -5 pass, 5.0 does not. ReadInteger then asks
// IsUnsigned which of the two getters to use, so that values above the int64_t maximum keep their
// size.
bool FieldReader::IsInteger() const {
    return value->is_number_integer();
}
bool FieldReader::IsUnsigned() const {
    return value->is_number_unsigned();
}
bool FieldReader::IsString() const {
    return value->is_string();
}
bool FieldReader::IsArray() const {
    return value->is_array();
}
bool FieldReader::IsObject() const {
    return value->is_object();
}
bool FieldReader::AsBool() const {
    return value->get<bool>();
}
float FieldReader::AsFloat() const {
    return value->get<float>();
}
double FieldReader::AsDouble() const {
    return value->get<double>();
}
int64_t FieldReader::AsInt64() const {
    return value->get<int64_t>();
}
uint64_t FieldReader::AsUInt64() const {
    return value->get<uint64_t>();
}
std::string FieldReader::AsString() const {
    return value->get<std::string>();
}
size_t FieldReader::Size() const {
    return value->size();
}
std::string FieldReader::Dump() const {
    return Excerpt(value->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// Compares as a double, before any narrowing: 1e39 is finite as a double but exceeds the largest
// float, about 3.4e38, so it is refused.
bool FieldReader::FitsFloat(double number, double largest) {
    return std::isfinite(number) && std::fabs(number) <= largest;
}

namespace {

bool IsFloat(const nlohmann::json& number) {
    return number.is_number() && std::isfinite(number.get<double>()) &&
           std::fabs(number.get<double>()) <= std::numeric_limits<float>::max();
}

}  // namespace

// The size is checked before indexing, and `out` is written only once both elements pass, so a
// failure leaves it unchanged.
bool FieldReader::ReadVector2(Vector2& out) const {
    if (!value->is_array() || value->size() != 2 || !IsFloat((*value)[0]) || !IsFloat((*value)[1]))
        return Expected("[x, y]");
    out = {(*value)[0].get<float>(), (*value)[1].get<float>()};
    return true;
}

bool FieldReader::ReadVector3(Vector3& out) const {
    if (!value->is_array() || value->size() != 3 || !IsFloat((*value)[0]) || !IsFloat((*value)[1]) ||
        !IsFloat((*value)[2]))
        return Expected("[x, y, z]");
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>()};
    return true;
}

bool FieldReader::ReadColor(Color& out) const {
    const bool channels = value->is_array() && (value->size() == 3 || value->size() == 4) &&
                          std::all_of(value->begin(), value->end(), [](const nlohmann::json& c) {
                              // The range is tested after conversion to float, so 1.00000001
                              // rounds to 1 and passes.
                              return c.is_number() && c.get<float>() >= 0.0f && c.get<float>() <= 1.0f;
                          });
    if (!channels) return Expected("a colour [r, g, b] or [r, g, b, a] with channels from 0 to 1");
    // Without a fourth channel alpha is 1, so [1, 0.5, 0] reads as opaque.
    out = {(*value)[0].get<float>(), (*value)[1].get<float>(), (*value)[2].get<float>(),
           value->size() == 4 ? (*value)[3].get<float>() : 1.0f};
    return true;
}

// True means the reference was queued, not that its node was found; the Ref stays empty until
// `bind` runs.
bool FieldReader::Defer(NodeReference reference) const {
    if (!context->references) {
        Error("node references are read only in templates");
        return false;
    }
    context->references->push_back(std::move(reference));
    return true;
}

}  // namespace engine
