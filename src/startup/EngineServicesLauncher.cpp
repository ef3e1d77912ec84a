/*
 * Turns an answer that arrives on a worker thread into something a coroutine can poll once a
 * frame. Start shares one Answer between the callback and AwaitInitialization, which reads the
 * error only after done is set.
 */
#include "startup/EngineServicesLauncher.h"

#include "base/Dbg.h"
#include "platform/engineservices/EngineServices.h"

namespace framework
{

void EngineServicesLauncher::Start()
{
    m_answer = std::make_shared<Answer>();
    try
    {
        // The answer may outlive this behaviour (the preload scene unloads): it holds its own state.
        std::shared_ptr<Answer> answer = m_answer;
        platform::engineservices::EngineServices::InitializeAsync(
            [answer](std::optional<std::string> error)
            {
                {
                    std::lock_guard lock(answer->mutex);
                    answer->error = std::move(error);
                }
                // Set after the error is stored, so a reader that sees true also finds the
                // finished error.
                answer->done.store(true);
            });
        StartCoroutine(AwaitInitialization());
    }
    catch (const std::exception& e)
    {
        // If InitializeAsync throws, the waiting coroutine is not started.
        Dbg::LogError(e);
    }
}

engine::Routine EngineServicesLauncher::AwaitInitialization()
{
    while (!m_answer->done.load())
    {
        co_yield engine::WaitNextFrame{};
    }
    std::lock_guard lock(m_answer->mutex);
    if (m_answer->error)
    {
        Dbg::LogError("engine services could not be initialised: " + *m_answer->error);
    }
}

} // namespace framework
