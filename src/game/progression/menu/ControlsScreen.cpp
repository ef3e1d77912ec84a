/*
 * Shows the bindings of the actions in a table and replaces one with the next key or button
 * pressed. Capture sets m_target and adds a modal press layer, the layer's callback stores the
 * first press in m_pressed, and Update hands it to Take, which cancels, goes on waiting or assigns
 * it. m_target tells whether a wait is running, and EndCapture drops it together with the layer.
 * Show rebuilds the cells from the bindings, m_target and m_marked, so it has to come after
 * changes to them.
 */
#include "game/progression/menu/ControlsScreen.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Logger.h"
#include "engine/ui/Text.h"
#include "game/progression/menu/MenuRequire.h"

#include <algorithm>
#include <stdexcept>

namespace game
{

namespace
{
constexpr const char* k_name = "ControlsScreen";

using engine::BindingDevice;
using engine::InputBinding;

std::string Fill(std::string text, const std::string& field, const std::string& value)
{
    // The search resumes behind the inserted value, so a value that itself contains the field is
    // not filled again and the loop ends.
    for (std::size_t at = text.find(field); at != std::string::npos; at = text.find(field, at + value.size()))
    {
        text.replace(at, field.size(), value);
    }
    return text;
}

bool IsKey(InputBinding binding, engine::Key key)
{
    return binding == InputBinding::Of(key);
}

bool IsButton(InputBinding binding, engine::ControllerButton button)
{
    return binding == InputBinding::Of(button);
}
} // namespace

ControlsScreen::ControlsScreen(Setup setup) : m_setup(std::move(setup))
{
    using menu_detail::Require;
    Require(m_setup.bindings, k_name, "bindings");
    Require(m_setup.input, k_name, "input");
    // Require takes a pointer, so an empty function is passed as null to be reported like any
    // other missing link.
    Require(m_setup.apply ? &m_setup.apply : nullptr, k_name, "apply");
    Require(m_setup.save ? &m_setup.save : nullptr, k_name, "save");
    Require(m_setup.page, k_name, "page");
    Require(m_setup.status, k_name, "status");
    const auto& actions = m_setup.bindings->Actions();
    if (m_setup.rows.size() != actions.size())
    {
        throw std::invalid_argument(std::string(k_name) + ": Setup::rows needs one row per action (" +
                                    std::to_string(actions.size()) + "), not " +
                                    std::to_string(m_setup.rows.size()));
    }
    // Rows must match the actions in name and order. Take depends on this when it uses a position
    // in the action list as a row number.
    for (std::size_t i = 0; i < actions.size(); ++i)
    {
        const Row& row = m_setup.rows[i];
        if (row.action != actions[i] || !row.keys || !row.buttons)
        {
            throw std::invalid_argument(std::string(k_name) + ": Setup::rows[" + std::to_string(i) +
                                        "] must be action \"" + actions[i] + "\" with both cells");
        }
    }
}

std::string ControlsScreen::DisplayName(InputBinding binding)
{
    return engine::BindingLabel(binding);
}

void ControlsScreen::Open()
{
    m_marked.clear();
    m_setup.status->SetText(str_Hint);
    Show();
    m_setup.page->SetActive(true);
}

void ControlsScreen::Close()
{
    CancelCapture();
    m_setup.page->SetActive(false);
}

bool ControlsScreen::IsOpen() const
{
    return m_setup.page->ActiveSelf();
}

// Removes the layer as well as the wait, since its callback holds `this` and would go on claiming
// presses while m_target is set.
void ControlsScreen::OnDisable()
{
    EndCapture();
}

void ControlsScreen::Capture(std::size_t row, BindingDevice device)
{
    if (row >= m_setup.rows.size())
    {
        return;
    }
    m_target = Target{row, device};
    m_pressed.reset();
    m_marked.clear();
    // A Capture during another wait only changes the target and keeps the layer, so there is one
    // layer at most for EndCapture to remove. 0 means that none is registered.
    if (m_layer == 0)
    {
        // Every press is the page's while it waits; the first one is read in Update.
        m_layer = m_setup.input->AddModalPresses(
            [this](InputBinding press)
            {
                if (!m_target)
                {
                    return false;
                }
                // Further presses before the next Update are claimed but dropped: if W and then E
                // arrive together, Take gets W.
                if (!m_pressed)
                {
                    m_pressed = press;
                }
                return true;
            },
            engine::Input::k_modalCapture);
    }
    m_setup.status->SetText(Fill(device == BindingDevice::Keyboard ? str_PressKey : str_PressButton,
                                 "{action}", ActionName(row)));
    Show();
}

void ControlsScreen::CancelCapture()
{
    // The hint comes back only if a wait was running; otherwise the last message stays.
    if (m_target)
    {
        m_setup.status->SetText(str_Hint);
    }
    // The wait ends before the redraw, or the cell would still show "?".
    EndCapture();
    Show();
}

void ControlsScreen::EndCapture()
{
    m_target.reset();
    m_pressed.reset();
    if (m_layer != 0)
    {
        m_setup.input->RemoveModalPresses(m_layer);
        m_layer = 0;
    }
}

void ControlsScreen::Update()
{
    if (m_target && m_pressed)
    {
        const InputBinding press = *m_pressed;
        // Cleared before Take, which may leave the wait running: the callback stores a new press
        // only while m_pressed is empty.
        m_pressed.reset();
        Take(press);
    }
}

void ControlsScreen::Take(InputBinding press)
{
    using engine::ControllerButton;
    using engine::Key;
    // Copied because EndCapture resets m_target, while the device is still needed below to mark
    // the swapped cells. Update has already checked that a target is set.
    const Target target = *m_target;
    // Tested before the device, or Escape would be ignored as a wrong-device press while a button
    // is awaited. B and Back cancel only a wait for a key; in a wait for a button they can be
    // bound like the others.
    const bool cancel = IsKey(press, Key::Escape) ||
                        (target.device == BindingDevice::Keyboard &&
                         (IsButton(press, ControllerButton::B) || IsButton(press, ControllerButton::Back)));
    if (cancel)
    {
        CancelCapture();
        return;
    }
    if (engine::DeviceOf(press) != target.device)
    {
        return; // a key while a button is awaited, or the other way: still waiting
    }
    // Only the message changes and the wait goes on, so another key can be pressed straight away.
    if (IsKey(press, Key::F1) || IsKey(press, Key::F11))
    {
        m_setup.status->SetText(Fill(str_Reserved, "{key}", DisplayName(press)));
        return;
    }
    const std::string& action = m_setup.rows[target.row].action;
    // Each swap returned names an action that lost this press; `given` is empty when it got
    // nothing in exchange.
    const std::vector<engine::BindingSwap> swaps = m_setup.bindings->Assign(action, 0, press);
    EndCapture();
    m_setup.apply();
    m_setup.save();
    std::string changed = action + " = " + engine::BindingName(press);
    for (const engine::BindingSwap& swap : swaps)
    {
        changed += "; " + swap.action + (swap.given ? " = " + engine::BindingName(*swap.given) : " lost it");
    }
    engine::Logger::Default().Write(engine::LogSeverity::Log, "controls: " + changed);
    std::string status = str_Hint;
    for (const engine::BindingSwap& swap : swaps)
    {
        const auto& actions = m_setup.bindings->Actions();
        const auto row = static_cast<std::size_t>(std::find(actions.begin(), actions.end(), swap.action) -
                                                  actions.begin());
        m_marked.emplace_back(row, target.device);
        // If W was on JUMP and JUMP gets E for it, str_Swapped becomes "W WAS ON JUMP: JUMP NOW
        // HAS E". Fill replaces both places of "{other}", and str_Taken has no "{given}" to fill.
        status = Fill(Fill(swap.given ? str_Swapped : str_Taken, "{key}", DisplayName(press)), "{other}",
                      ActionName(swap.action));
        if (swap.given)
        {
            status = Fill(status, "{given}", DisplayName(*swap.given));
        }
    }
    m_setup.status->SetText(status);
    Show();
}

void ControlsScreen::ResetToDefaults()
{
    // Ends the wait first, so that a press already stored cannot be assigned over the restored
    // defaults.
    EndCapture();
    m_setup.bindings->ResetToDefaults();
    m_setup.apply();
    m_setup.save();
    m_marked.clear();
    m_setup.status->SetText(str_Reset);
    Show();
}

std::string ControlsScreen::ActionName(std::size_t row) const
{
    // str_Actions may be shorter than the table: a row without a word there shows its action's own
    // name.
    return row < str_Actions.size() && !str_Actions[row].empty() ? str_Actions[row]
                                                                 : m_setup.rows[row].action;
}

std::string ControlsScreen::ActionName(const std::string& action) const
{
    for (std::size_t i = 0; i < m_setup.rows.size(); ++i)
    {
        if (m_setup.rows[i].action == action)
        {
            return ActionName(i);
        }
    }
    return action;
}

void ControlsScreen::Show()
{
    for (std::size_t i = 0; i < m_setup.rows.size(); ++i)
    {
        const Row& row = m_setup.rows[i];
        for (const BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Controller})
        {
            engine::ui::Text& cell = device == BindingDevice::Keyboard ? *row.keys : *row.buttons;
            std::string text;
            // The cell being waited for shows "?" in place of its bindings until the wait ends.
            if (m_target && m_target->row == i && m_target->device == device)
            {
                text = "?";
            }
            else
            {
                for (const InputBinding binding : m_setup.bindings->Of(row.action, device))
                {
                    // Two bindings A and LEFT read "A / LEFT"; a cell with none falls back to
                    // str_None below.
                    text += (text.empty() ? "" : " / ") + DisplayName(binding);
                }
            }
            cell.SetText(text.empty() ? str_None : text);
            const bool marked =
                std::find(m_marked.begin(), m_marked.end(), std::pair{i, device}) != m_marked.end();
            cell.SetColor(marked ? k_marked : k_plain);
        }
    }
}

} // namespace game
