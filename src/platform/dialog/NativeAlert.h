#pragma once

#include <string_view>

namespace engine
{
class Application;
}

namespace platform
{

/// The platform's native alert dialog: a title, a message and one button that only closes it.
/// A window shows it (the call returns once it is closed); headless, it is logged.
class NativeAlert
{
public:
    explicit NativeAlert(engine::Application& app) : m_app(app) {}
    void Show(std::string_view title, std::string_view message, std::string_view button);

private:
    engine::Application& m_app;
};

} // namespace platform
