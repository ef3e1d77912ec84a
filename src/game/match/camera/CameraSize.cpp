/*
 * Moves the camera each frame and applies the zoom and graphics settings. Awake resolves the
 * camera, stored graphics level and aspect, then calls SetCameraSize and SetGraphics, which depend
 * on them. SetCameraSize turns the aspect into the pitch edges that Follow later clamps against.
 * LateUpdate uses the timer `tim`, which other code resets, to choose between standing at home,
 * following and staying put.
 */
#include "game/match/camera/CameraSize.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/log/Logger.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/ui/RectTransform.h"
#include "game/match/Scripts.h"
#include "game/match/player/PlayerMovement.h"
#include "game/progression/AllPrefsScript.h"
#include "game/progression/PrefKeys.h"

#include <algorithm>
#include <string>

namespace game
{

namespace
{

void Warn(const std::string& message)
{
    engine::Logger::Default().Write(engine::LogSeverity::Warning, "CameraSize", message);
}

/// `value` within [low, high]; when the edges cross (a screen so wide that the whole pitch fits),
/// the point between them, so that the camera stays centred on the pitch instead of jumping.
float WithinEdges(float value, float low, float high)
{
    // std::clamp is undefined when low exceeds high. At the far zoom and aspect 3 the edges are
    // -15.88 and -24.17, so the camera is held at about -20.03.
    if (low > high)
    {
        return 0.5f * (low + high);
    }
    return std::clamp(value, low, high);
}

// Limiting t to 1 makes a long frame land on the target and not overshoot it.
float Lerp(float from, float to, float t)
{
    return from + (to - from) * std::clamp(t, 0.0f, 1.0f);
}

} // namespace

// The camera and player tunings are bound by reference, so changes to the content's values take
// effect at once. The tilt edges are copied, since level markers may overwrite them later.
CameraSize::CameraSize(Setup setup)
    : m_tuning(setup.tuning ? *setup.tuning : NoMatchTuning().cameraSize),
      m_restart(setup.restart ? *setup.restart : NoMatchTuning().playerMovement), m_aspect(setup.aspect)
{
    const MarkersTuning& markers = setup.markers ? *setup.markers : NoMatchTuning().markers;
    leftTiltEdgeX = markers.leftTiltEdgeTr.x;
    rightTiltEdgeX = markers.rightTiltEdgeTr.x;
}

CameraLinks& CameraSize::Links()
{
    return links ? *links : m_hubLinks;
}

void CameraSize::Awake()
{
    // Must come before the first use of Links(), which otherwise reaches an empty hub.
    m_hubLinks.SetHub(scr);
    if (!cam)
    {
        cam = gameObject().GetComponent<engine::Camera>();
    }
    if (!cam)
    {
        Warn("CameraSize on \"" + gameObject().Name() +
             "\" has no engine::Camera: put it on the camera's object or set cam");
    }

    if (const auto* store = world().Service<engine::PreferenceStore>())
    {
        graphics = store->GetInt(PrefKeys::k_graph, k_defaultGraphics);
    }
    else
    {
        Warn("no preference store: the graphics setting stays at its default");
    }

    // A given aspect wins, then the renderer's output, then the camera's own; failing all three it
    // stays 1. The height test prevents a division by zero.
    if (m_aspect)
    {
        aspect = *m_aspect;
    }
    else if (const auto* renderer = world().Service<engine::Renderer>();
             renderer && renderer->OutputSize().y > 0.0f)
    {
        aspect = renderer->OutputSize().x / renderer->OutputSize().y;
    }
    else if (cam)
    {
        aspect = cam->Aspect();
    }

    // SetCameraSize computes the edges from the aspect, so it runs only once that is settled.
    // Without a progress store the far zoom is used.
    const AllPrefsScript* progress = Links().Progress();
    SetCameraSize(progress ? progress->_camera : 0);
    SetGraphics(1);
    camDefRot = transform().LocalRotation();
}

void CameraSize::SetCameraSize(int size)
{
    const Zoom* zoom = size == 0 ? &k_far : size == 1 ? &k_near : nullptr;
    float y = 0.0f;
    if (zoom)
    {
        if (cam)
        {
            cam->SetOrthographicSize(zoom->halfHeight);
        }
        // At aspect 2 the far zoom gives -99.22 + 55.56 = -43.66 and 59.17 - 55.56 = 3.61. A wider
        // screen brings the edges closer together.
        leftCamEdge = zoom->leftBase + zoom->leftPerAspect * aspect;
        rightCamEdge = zoom->rightBase + zoom->rightPerAspect * aspect;
        // The far zoom leaves the old top edge in place, which does no harm because Follow reads
        // it only for settings other than 0.
        if (zoom->setsTop)
        {
            topCamEdge = zoom->topBase + zoom->topPerAspect * aspect;
        }
        y = zoom->y;
    }
    for (std::size_t i = 0; i < obj_CamButtons.size(); ++i)
    {
        if (obj_CamButtons[i])
        {
            obj_CamButtons[i]->SetActive(static_cast<int>(i) == size);
        }
    }

    engine::Vec2 position = transform().LocalPosition();
    position.y = y;
    transform().SetLocalPosition(position);
    // Only the first call takes the whole position as home. Later ones change y alone, because by
    // then x may be wherever the camera has followed to.
    if (!m_homeSet)
    {
        camDefPos = position;
        m_homeSet = true;
    }
    else
    {
        camDefPos.y = y;
    }
    cameraSize = size;

    if (AllPrefsScript* progress = Links().Progress())
    {
        progress->_camera = size;
        progress->doCh = true;
    }
}

void CameraSize::SetGraphics(int fromAwake)
{
    if (fromAwake == 1)
    {
        if (rTr_Circle)
        {
            rTr_Circle->SetAnchoredPosition({0.0f, rTr_Circle->AnchoredPosition().y});
        }
        // The indicator's animator would otherwise show its first stop whatever is stored.
        if (anim_Circle && graphics >= 0 && graphics < k_graphicsLevels)
        {
            anim_Circle->Play(std::to_string(graphics));
        }
    }
    else
    {
        // Steps 0, 1, 2 and back to 0. A stored value outside the range, such as -1 or 7, also
        // becomes 0.
        graphics = graphics >= 0 && graphics < k_graphicsLevels - 1 ? graphics + 1 : 0;
        if (auto* store = world().Service<engine::PreferenceStore>())
        {
            store->SetInt(PrefKeys::k_graph, graphics);
        }
        if (anim_Circle)
        {
            anim_Circle->SetTrigger(std::to_string(graphics));
        }
    }

    // Looked up again on each call until found, then kept, so a ball that was absent at creation
    // is picked up by a later click.
    if (!ballLineR)
    {
        ballLineR = Links().BallTrailLine();
    }
    if (!obj_FireTrail)
    {
        obj_FireTrail = Links().BallFireTrail();
    }
    if (ballLineR)
    {
        ballLineR->SetEnabled(false);
    }
    if (obj_FireTrail)
    {
        obj_FireTrail->SetActive(true);
    }
    Links().ReapplyRain();
}

void CameraSize::SetCameraDefaultPosition()
{
    transform().SetLocalPosition(camDefPos);
    transform().SetLocalRotation(camDefRot);
}

void CameraSize::SetCameraPositionForCongrPan()
{
    transform().SetLocalPosition({k_congratsX, transform().LocalPosition().y});
    transform().SetLocalRotation(camDefRot);
}

void CameraSize::LateUpdate()
{
    const float dt = time().DeltaTime();
    tim += dt;
    // With delays of, say, 1 and 3 s, the camera is held at home between them and follows after 3.
    // Up to 1 s it stays where it is unless the restart is running, in which case it follows.
    if (tim > m_restart.restartDelay2 && tim < m_restart.restartDelay1)
    {
        SetCameraDefaultPosition();
        return;
    }
    if (Links().RestartRunning() || tim > m_restart.restartDelay1)
    {
        Follow(dt);
    }
}

void CameraSize::Follow(float dt)
{
    CameraLinks& l = Links();
    const engine::Rigidbody2D* player = l.PlayerBody();
    const engine::Transform* ball = l.Ball();
    if (!player || !ball)
    {
        return;
    }
    const engine::Vec2 p = player->Position();
    const engine::Vec2 b = ball->Position();

    if (l.TiltOn())
    {
        // The result is ignored on purpose: without markers the edges keep their values from the
        // tuning.
        l.TiltEdgesX(leftTiltEdgeX, rightTiltEdgeX);
        const bool beyondEdge = p.x > rightTiltEdgeX || p.x < leftTiltEdgeX;
        transform().SetLocalRotation(beyondEdge ? 0.0f : player->Velocity().x * m_tuning.angCoeff);
    }

    const float halfHeight = cam ? cam->OrthographicSize() : k_far.halfHeight;
    // Aims midway between head and ball but keeps the ball within one half-height sideways. With
    // the head at -50, the ball at 30 and the far zoom, the middle -10 is raised to 30 - 28.42 =
    // 1.58.
    float targetX = std::clamp(0.5f * (p.x + b.x), b.x - halfHeight, b.x + halfHeight);
    targetX = WithinEdges(targetX, leftCamEdge, rightCamEdge);

    engine::Vec2 position = transform().LocalPosition();
    if (cameraSize != 0)
    {
        const float middle = 0.5f * (p.y + b.y);
        // The top edge wins over the minimum. At the near zoom and aspect 2 it is 12.28 + 5.56 =
        // 17.84, so a middle of 20 is cut to 17.84.
        const float targetY = topCamEdge < middle ? topCamEdge : std::max(middle, m_tuning.minTargetY);
        position.y = Lerp(position.y, targetY, m_tuning.lerpX * dt * m_tuning.yFollowFactor);
    }
    else
    {
        position.y = k_farFollowY;
    }
    // Only x is eased at the far zoom, where y is set outright; the other settings ease both, with
    // y scaled by its own factor.
    position.x = Lerp(position.x, targetX, m_tuning.lerpX * dt);
    transform().SetLocalPosition(position);
}

} // namespace game
