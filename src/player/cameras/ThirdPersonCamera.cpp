// Follow, free-look and obstacle handling of the third-person camera.
#include "player/cameras/ThirdPersonCamera.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "core/Engine.h"
#include "core/Input.h"
#include "core/Log.h"
#include "core/SceneObject.h"
#include "core/Time.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/ui/TouchJoystick.h"
#include "platform/ui/TouchPad.h"
#include "player/character/ThirdPersonController.h"
#include "player/character/VectorAngles.h"

namespace mischief {

// Fills only empty references, so values assigned in the scene win. Either may still be empty
// afterwards, which start checks.
void ThirdPersonCamera::Setup() {
    if (!target) target = object().getComponent<Collider>();
    if (!camera) camera = Camera::main(engine());
}

// Searches by object name only while the reference is empty. If the object is not found, JoyStick
// stays empty and GetInput reads zero for it.
void ThirdPersonCamera::GetJoyStick() {
    if (JoyStick) return;
    if (SceneObject* o = engine().find(ThirdPersonController::kJoystickObjectName))
        JoyStick = o->getComponent<TouchJoystick>();
}

void ThirdPersonCamera::GetTouchPad() {
    if (TouchPad) return;
    if (SceneObject* o = engine().find(ThirdPersonController::kTouchPadObjectName))
        TouchPad = o->getComponent<mischief::TouchPad>();
}

// A control that is not there reads as zero, so the camera then gets no pad movement. The pad axes
// are crossed on purpose: its horizontal value drives the orbit in FreeUpdate and its vertical
// value the tilt.
void ThirdPersonCamera::GetInput() {
    VerticalMovement = JoyStick ? JoyStick->vertical() : 0.f;
    HorizontalMovement = JoyStick ? JoyStick->horizontal() : 0.f;
    VerticalTouchPadMovement = TouchPad ? TouchPad->horizontal() : 0.f;
    HorizontalTouchPadMovement = TouchPad ? TouchPad->vertical() : 0.f;
}

Vec3 ThirdPersonCamera::viewPivot() const {
    return target->bounds().center;
}

// Stores the camera's angle above the character's position, held within 8 to 70 degrees. A camera
// 3 up and 4 out is 5 away, and asin(3 / 5) gives about 36.9 degrees. The inner clamp guards asin
// against a ratio rounded past 1.
void ThirdPersonCamera::captureElevation() {
    const Vec3 away = camera->transform().position() - target->transform().position();
    const float len = glm::length(away);
    // With the camera almost on the character there is no usable direction, so the earlier
    // elevation stays.
    if (len < 1e-4f) return;
    elevation_ = std::clamp(std::asin(std::clamp(away.y / len, -1.f, 1.f)) * kRadToDeg, kMinElevation, kMaxElevation);
}

bool ThirdPersonCamera::joystickHeld() const {
    return JoyStick && JoyStick->isDragging();
}

// Takes the smaller of the body's full width and the view cone's half height at optimalDistance. A
// body with half extents of 0.3 is 0.6 wide; at distance 5 and a 60 degree field of view the cone
// gives about 2.9, so the radius is 0.6.
float ThirdPersonCamera::ViewRadius() const {
    if (!target || !camera) return 0;
    const Vec3 half = target->bounds().extents;
    const float bodyWidth = 2.0f * std::max(half.x, half.z);
    const float cone = optimalDistance * std::tan(camera->fieldOfView * 0.5f * kDegToRad);
    return std::min(bodyWidth, cone);
}

// Scales the body's flat heading to the flat length of the camera's forward vector, which keeps
// the camera's pitch. A camera forward of (0, -0.6, 0.8) with the body facing +x gives (0.8, -0.6,
// 0). A body pointing straight up or down has no flat heading, and only the y part remains.
Vec3 ThirdPersonCamera::SnappedCameraForward() const {
    const Vec3 camForward = camera->transform().forward();
    const Vec3 bodyForward = target->transform().forward();
    const float flatLength = glm::length(Vec2{camForward.x, camForward.z});
    Vec2 heading{bodyForward.x, bodyForward.z};
    const float headingLength = glm::length(heading);
    heading = headingLength > 1e-5f ? heading / headingLength * flatLength : Vec2{0, 0};
    return Vec3{heading.x, camForward.y, heading.y};
}

// Both references must be present before any distance is measured; otherwise the component warns
// and disables itself.
void ThirdPersonCamera::start() {
    Setup();
    if (!target) {
        Log::warning("No target assigned. Please correct and restart.");
        setEnabled(false);
        return;
    }
    if (!camera) {
        Log::warning("No camera assigned. Please correct and restart.");
        setEnabled(false);
        return;
    }
    const Vec3 body = target->transform().position();
    // Starting from the body's own position means the camera does not follow until the character
    // has moved past movementThreshold.
    lastStationaryPosition = body;
    // The scene's camera placement sets the wanted distance. The lower bound also keeps the clamp
    // in probeView valid, as its upper limit must not fall below kMinDistance.
    optimalDistance = std::max(kMinDistance, glm::distance(camera->transform().position(), body));
    targetDistance = optimalDistance;
    captureElevation();
}

void ThirdPersonCamera::update() {
    GetInput();
}

// Probing belongs to the fixed step. It leaves its answer in grounded and targetDistance, which
// lateUpdate then uses on every rendered frame.
void ThirdPersonCamera::fixedUpdate() {
    if (!target || !camera) return;
    probeView();
}

namespace {

// Within a millimetre counts as not moved: the camera creeps toward its rest for a while.
bool closeTo(Vec3 a, Vec3 b) {
    constexpr float kEpsilon = 1e-3f;
    const Vec3 d = glm::abs(a - b);
    return d.x <= kEpsilon && d.y <= kEpsilon && d.z <= kEpsilon;
}

}  // namespace

// Positions and the down direction are compared with a tolerance, sizes and masks exactly. A probe
// that was never filled in has valid false and so matches nothing.
bool ThirdPersonCamera::sameCast(const ViewProbe& a, const ViewProbe& b) {
    return a.valid && b.valid && closeTo(a.camera, b.camera) && closeTo(a.pivot, b.pivot) &&
           closeTo(a.down, b.down) && a.radius == b.radius && a.distance == b.distance &&
           a.obstacleMask == b.obstacleMask && a.groundMask == b.groundMask;
}

// Decides how much of the last answer can be kept, with the cheap tests first. An unsettled probe,
// one a full second old, or one cast from elsewhere leads to a new cast. Then the obstacle is
// checked, and last whether a ray along the view line is due.
ThirdPersonCamera::ProbeCheck ThirdPersonCamera::checkProbe(const ViewProbe& now) const {
    const ViewProbe& last = probe_;
    if (!last.settled || now.castAt - last.castAt >= kFullReprobeSeconds || !sameCast(now, last))
        return ProbeCheck::Cast;
    if (const Collider* o = last.obstacle.get()) {
        // The obstacle that pulled the camera in must still stand where it stood.
        if (!o->isActiveAndEnabled()) return ProbeCheck::Cast;
        // The comparison is exact on purpose: any movement or resize of the obstacle makes the
        // stored distance doubtful.
        const Bounds b = o->bounds();
        if (b.center != last.obstacleBounds.center || b.extents != last.obstacleBounds.extents)
            return ProbeCheck::Cast;
    } else if (last.obstacle.id() != ObjectId{}) {
        return ProbeCheck::Cast;  // it is gone
    }
    return now.castAt - last.checkedAt >= kReprobeSeconds ? ProbeCheck::LookAlongTheLine : ProbeCheck::Holds;
}

// Casts from the pivot toward the camera, as the sweep does, but as a thin ray. With no hit or no
// physics, the collider is emptied and the distance set to -1, so a result from an earlier cast
// cannot linger.
void ThirdPersonCamera::castLine(ViewProbe& probe) const {
    RaycastHit hit;
    Physics* physics = Physics::of(engine());
    const bool any = physics && physics->raycast(probe.pivot, probe.camera - probe.pivot, probe.distance, hit,
                                                 probe.obstacleMask);
    probe.lineHit = any ? hit.collider : Ref<Collider>{};
    probe.lineDistance = any ? hit.distance : -1.f;
}

// Describes the present view in a new probe, asks checkProbe whether the stored one still holds,
// and casts only if it does not. The result goes to grounded and targetDistance and, with its
// inputs, to probe_ for the next step.
void ThirdPersonCamera::probeView() {
    ViewProbe now;
    now.valid = true;
    now.castAt = now.checkedAt = time().time();
    now.camera = camera->transform().position();
    now.pivot = viewPivot();
    now.down = -target->transform().up();
    now.radius = ViewRadius();
    now.distance = optimalDistance;
    now.obstacleMask = obstacleLayers.bits;
    now.groundMask = groundLayers.bits;
    ProbeCheck check = checkProbe(now);
    if (check == ProbeCheck::LookAlongTheLine) {
        castLine(now);
        const bool unchanged =
            now.lineHit == probe_.lineHit && std::abs(now.lineDistance - probe_.lineDistance) <= 1e-4f;
        // Only checkedAt moves forward. castAt keeps the time of the real sweep, so the full cast
        // still comes due after kFullReprobeSeconds however often the ray agrees.
        if (unchanged) probe_.checkedAt = now.checkedAt;
        check = unchanged ? ProbeCheck::Holds : ProbeCheck::Cast;
    }
    if (check == ProbeCheck::Holds) {
        // Writes the stored answer back, because both fields are public and may have been changed
        // since the probe.
        grounded = probe_.grounded;
        targetDistance = probe_.targetDistance;
        return;
    }
    Physics* physics = Physics::of(engine());
    // Without physics the previous grounded and targetDistance stay in force.
    if (!physics) return;
    // The ray starts groundedCheckOffset below the camera and runs groundedDistance further. With
    // 0.7 and 0.5 it finds ground between 0.7 and 1.2 from the camera, measured along the
    // character's down direction.
    grounded = physics->raycast(now.camera + now.down * groundedCheckOffset, now.down, groundedDistance,
                                now.groundMask);
    RaycastHit hit;
    if (physics->sphereCast(now.pivot, now.radius, now.camera - now.pivot, hit, now.distance, now.obstacleMask)) {
        // The camera is pulled in to the hit point, but not closer than kMinDistance. With an
        // optimal distance of 5, a hit 3 away gives 3 and a hit 1 away gives 1.6.
        targetDistance = std::clamp(glm::distance(now.pivot, hit.point), kMinDistance, optimalDistance);
        now.obstacle = hit.collider;
        if (const Collider* o = hit.collider.get()) now.obstacleBounds = o->bounds();
    } else {
        targetDistance = optimalDistance;
    }
    // Records what the thin ray meets now, as the reference for the later looks along the line.
    castLine(now);
    now.grounded = grounded;
    now.targetDistance = targetDistance;
    // Must be worked out before probe_ is overwritten below. Inputs and findings both have to
    // match the previous probe, so after a change at least two casts in a row must agree before a
    // step can reuse the answer.
    now.settled = sameCast(now, probe_) && now.obstacle == probe_.obstacle &&
                  now.obstacleBounds.center == probe_.obstacleBounds.center &&
                  now.obstacleBounds.extents == probe_.obstacleBounds.extents && now.grounded == probe_.grounded &&
                  now.targetDistance == probe_.targetDistance && now.lineHit == probe_.lineHit &&
                  now.lineDistance == probe_.lineDistance;
    probe_ = now;
}

// Picks free look or following for this frame, then DistanceUpdate places the camera at the stored
// elevation and the probed distance in both cases.
void ThirdPersonCamera::lateUpdate() {
    if (!target || !camera) return;
    const Input& in = input();
    const bool pointerHeld = in.getMouseButton(0) || in.getMouseButton(1);
    // With requireLock off, or controlLock on, the cursor state does not matter; otherwise free
    // look needs a locked cursor.
    const bool unlocked = !requireLock || controlLock || in.cursorLocked();
    const Vec3 bodyPos = target->transform().position();
    if (pointerHeld && unlocked && !joystickHeld()) {
        FreeUpdate();
        // Has to come before DistanceUpdate, which would otherwise pull the camera back to the
        // elevation it had before this tilt.
        captureElevation();
        // Makes the character's place during free look the new rest point, so the camera does not
        // swing back on release until the character moves again.
        lastStationaryPosition = target->transform().position();
    } else {
        const Vec2 moved{bodyPos.x - lastStationaryPosition.x, bodyPos.z - lastStationaryPosition.z};
        // The rest point is not moved here, so following goes on frame after frame, even if the
        // character stops, until FollowUpdate finds the camera settled.
        if (glm::length(moved) > movementThreshold) FollowUpdate();
    }
    DistanceUpdate();
}

// Turns the camera about the character's vertical axis by a share of the angle still to go. At 30
// degrees off, a speed of 10 and a 0.02 s frame, that is 30 * 10 * 0.02 = 6 degrees, so the swing
// slows as it nears its end.
void ThirdPersonCamera::FollowUpdate() {
    Transform& cam = camera->transform();
    const Transform& body = target->transform();
    const Vec3 bodyPos = body.position();
    Vec3 view = bodyPos - cam.position();
    // Height is dropped so that the camera's pitch does not count as being off the heading.
    view.y = 0;
    float amount = vectorAngle(view, body.forward());
    // Settled behind the character: stop following until it moves again.
    if (amount < rotationThreshold) lastStationaryPosition = bodyPos;
    amount *= followUpdateSpeed * time().deltaTime();
    // The angle to the forward direction does not tell the side, so the sign comes from whether
    // the view leans toward the body's right or left.
    if (vectorAngle(view, body.right()) < vectorAngle(view, -body.right())) amount = -amount;
    cam.rotateAround(bodyPos, Vec3{0, 1, 0}, amount);
}

void ThirdPersonCamera::FreeUpdate() {
    Transform& cam = camera->transform();
    const Transform& body = target->transform();
    const Vec3 bodyPos = body.position();
    const float dt = time().deltaTime();

    // The second button swings the camera behind the character in place of the pad's orbit; the
    // tilt below applies either way.
    if (input().getMouseButton(1) && !joystickHeld())
        FollowUpdate();
    else
        cam.rotateAround(bodyPos, Vec3{0, 1, 0}, VerticalTouchPadMovement * rotationUpdateSpeed * dt);

    const float amount = -(HorizontalTouchPadMovement * lookUpSpeed * dt);
    // Both angles are taken before the tilt, and the limit further down still uses them to pick
    // its direction.
    const float downAngle = vectorAngle(cam.forward(), -body.up());
    const float upAngle = vectorAngle(cam.forward(), body.up());
    // Orbiting up and down is allowed in the air, or while the camera looks level or downward.
    if (!grounded || downAngle <= upAngle) {
        cam.rotateAround(bodyPos, cam.right(), amount);
        // The orbit turns about the character's position, while the view is framed on the
        // collider's centre, so the camera is aimed again before the limit is measured.
        cam.lookAt(viewPivot());
        const float forwardAngle = vectorAngle(body.forward(), SnappedCameraForward());
        if (forwardAngle > maxForwardAngle) {
            // Turns back by the excess over the limit: at 85 degrees with a limit of 80 it is 5,
            // positive if the camera was looking up and -5 otherwise.
            const float back =
                downAngle > upAngle ? forwardAngle - maxForwardAngle : maxForwardAngle - forwardAngle;
            cam.rotateAround(bodyPos, cam.right(), back);
        }
    } else {
        // Grounded and looking up: tilt in place so the camera does not sink into the ground.
        cam.rotate(Vec3{1, 0, 0}, amount, Space::Self);
    }
}

// Keeps the camera's compass direction from the character, but replaces its height angle with
// elevation_ and its distance with targetDistance. Heading +x, 30 degrees and distance 4 give an
// offset of about (3.46, 2, 0). Only the position changes; the rotation is left to the other
// steps.
void ThirdPersonCamera::DistanceUpdate() {
    Transform& cam = camera->transform();
    const Vec3 bodyPos = target->transform().position();
    const Vec3 away = cam.position() - bodyPos;
    Vec2 flat{away.x, away.z};
    const float flatLen = glm::length(flat);
    // Straight above the character there is no compass direction to keep, and the division below
    // would fail.
    if (flatLen < 1e-6f) return;
    flat /= flatLen;
    const float e = elevation_ * kDegToRad;
    const Vec3 direction{flat.x * std::cos(e), std::sin(e), flat.y * std::cos(e)};
    const Vec3 wanted = bodyPos + direction * targetDistance;
    // Covers part of the gap each frame, a fifth at speed 10 and 0.02 s. The clamp stops a long
    // frame from carrying the camera past its goal.
    const float t = clamp01(distanceUpdateSpeed * time().deltaTime());
    cam.setPosition(cam.position() + (wanted - cam.position()) * t);
}

// The private elevation_ and probe_ are not registered: start derives the elevation from the
// camera's placement, and the probe is rebuilt by casting.
void ThirdPersonCamera::registerType(TypeRegistry& reg) {
    reg.type<ThirdPersonCamera>("ThirdPersonCamera")
        .field("target", &ThirdPersonCamera::target)
        .field("camera", &ThirdPersonCamera::camera)
        .field("obstacleLayers", &ThirdPersonCamera::obstacleLayers)
        .field("groundLayers", &ThirdPersonCamera::groundLayers)
        .field("groundedCheckOffset", &ThirdPersonCamera::groundedCheckOffset)
        .field("rotationUpdateSpeed", &ThirdPersonCamera::rotationUpdateSpeed)
        .field("lookUpSpeed", &ThirdPersonCamera::lookUpSpeed)
        .field("distanceUpdateSpeed", &ThirdPersonCamera::distanceUpdateSpeed)
        .field("followUpdateSpeed", &ThirdPersonCamera::followUpdateSpeed)
        .field("maxForwardAngle", &ThirdPersonCamera::maxForwardAngle)
        .field("showGizmos", &ThirdPersonCamera::showGizmos)
        .field("requireLock", &ThirdPersonCamera::requireLock)
        .field("controlLock", &ThirdPersonCamera::controlLock)
        .field("lastStationaryPosition", &ThirdPersonCamera::lastStationaryPosition)
        .field("optimalDistance", &ThirdPersonCamera::optimalDistance)
        .field("targetDistance", &ThirdPersonCamera::targetDistance)
        .field("grounded", &ThirdPersonCamera::grounded)
        .field("JoyStick", &ThirdPersonCamera::JoyStick)
        .field("TouchPad", &ThirdPersonCamera::TouchPad)
        .field("VerticalMovement", &ThirdPersonCamera::VerticalMovement)
        .field("HorizontalMovement", &ThirdPersonCamera::HorizontalMovement)
        .field("VerticalTouchPadMovement", &ThirdPersonCamera::VerticalTouchPadMovement)
        .field("HorizontalTouchPadMovement", &ThirdPersonCamera::HorizontalTouchPadMovement)
        .method("Setup", &ThirdPersonCamera::Setup)
        .method("GetJoyStick", &ThirdPersonCamera::GetJoyStick)
        .method("GetTouchPad", &ThirdPersonCamera::GetTouchPad)
        .method("GetInput", &ThirdPersonCamera::GetInput)
        .method("FollowUpdate", &ThirdPersonCamera::FollowUpdate)
        .method("FreeUpdate", &ThirdPersonCamera::FreeUpdate)
        .method("DistanceUpdate", &ThirdPersonCamera::DistanceUpdate);
}

}  // namespace mischief
