/*
 * Forwards alert requests to the application held by reference, which must outlive this object.
 */
#include "platform/dialog/NativeAlert.h"

#include "engine/app/Application.h"

namespace platform
{

void NativeAlert::Show(std::string_view title, std::string_view message, std::string_view button)
{
    m_app.ShowAlert(title, message, button);
}

} // namespace platform
