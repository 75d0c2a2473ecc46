// Type names and the JSON form of the text message.
#include "game/services/DingMessages.h"

#include <nlohmann/json.hpp>

namespace ringmerge {

// Turns the message type into its wire name and the text message into ordered JSON. The JSON
// library finds the to_json overloads by argument type, so converting a DingText also runs those
// of its at and text members. The ordered form keeps the keys in the sequence written here.
std::string_view DingSendTypeName(DingSendType type) {
    switch (type) {
        case DingSendType::None:
            return "None";
        case DingSendType::text:
            return "text";
        case DingSendType::link:
            return "link";
        case DingSendType::markdown:
            return "markdown";
        case DingSendType::actionCard:
            return "actionCard";
        case DingSendType::feedCard:
            return "feedCard";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "None";
}

void to_json(nlohmann::ordered_json& json, const Ding_text& text) {
    json = {{"content", text.content}};
}

void to_json(nlohmann::ordered_json& json, const Ding_at& at) {
    json = {{"atMobiles", at.atMobiles}, {"atUserIds", at.atUserIds}, {"isAtAll", at.isAtAll}};
}

void to_json(nlohmann::ordered_json& json, const DingText& message) {
    json = {{"at", message.at}, {"text", message.text}, {"msgtype", message.msgtype}};
}

}  // namespace ringmerge
