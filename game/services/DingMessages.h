// The group-chat robot's message structures; field names are the wire names, in wire order. Only DingText is sent,
// so only it and its parts have a JSON form.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace ringmerge {

// The message type is the member's name.
enum class DingSendType { None = 0, text = 1, link = 2, markdown = 3, actionCard = 4, feedCard = 5 };

std::string_view DingSendTypeName(DingSendType type);

struct Ding_text {
    std::string content;
};

struct Ding_at {
    std::vector<std::string> atMobiles;
    std::vector<std::string> atUserIds;
    bool isAtAll = false;
};

struct Ding_link {
    std::string text;
    std::string title;
    std::string picUrl;
    std::string messageUrl;
};

struct Ding_markdown {
    std::string title;
    std::string text;
};

struct Ding_actionCard {
    std::string title;
    std::string text;
    std::string btnOrientation;
    std::string singleTitle;
    std::string singleURL;
};

struct Ding_links {
    std::string title;
    std::string messageURL;
    std::string picURL;
};

struct Ding_feedCard {
    std::vector<Ding_links> links;
};

struct DingText {
    Ding_at at;
    Ding_text text;
    std::string msgtype;
};

struct DingLink {
    std::string msgtype;
    Ding_link link;
};

struct DingMarkdown {
    std::string msgtype;
    Ding_at at;
    Ding_markdown markdown;
};

struct DingActionCard {
    std::string msgtype;
    Ding_actionCard actionCard;
};

struct DingFeedCard {
    std::string msgtype;
};

void to_json(nlohmann::ordered_json& json, const Ding_text& text);
void to_json(nlohmann::ordered_json& json, const Ding_at& at);
void to_json(nlohmann::ordered_json& json, const DingText& message);

}  // namespace ringmerge
