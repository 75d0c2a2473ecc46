// The game's tagged log. Warnings and errors go to the engine log as "[" + class + "]:" + message, the class being
// the source's full class name unless one is given; the information level is silent in this game.
#pragma once

#include <string>
#include <string_view>

#include "game/core/TypeName.h"

namespace ringmerge {

// Marks a class whose objects may log with themselves as the source.
class ILogInterface {
public:
    virtual ~ILogInterface() = default;
};

class LogTool {
public:
    static void Log(const ILogInterface*, std::string_view) {}
    static void Log(const ILogInterface*, std::string_view, std::string_view) {}
    static void Log(const ILogInterface*, std::string_view, std::string_view, std::string_view) {}

    static void WarnLog(const ILogInterface* source, std::string_view message);
    static void ErrLog(const ILogInterface* source, std::string_view message);
    static void WarnLog(const ILogInterface* source, std::string_view message, std::string_view className);
    static void ErrLog(const ILogInterface* source, std::string_view message, std::string_view className);
    static void WarnLog(const ILogInterface* source, std::string_view message, std::string_view className,
                        std::string_view transformName);
    static void ErrLog(const ILogInterface* source, std::string_view message, std::string_view className,
                       std::string_view transformName);

    static std::string LogMessage(std::string_view message, std::string_view className);
    static std::string LogMessage(std::string_view message, std::string_view className, std::string_view transformName);

private:
    static std::string_view ClassOf(const ILogInterface* source);
};

}  // namespace ringmerge
