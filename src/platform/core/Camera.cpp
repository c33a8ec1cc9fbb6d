/*
 * Maps between world units and screen pixels for a view centred on the camera's position. One
 * scale, pixelsPerUnit(), serves both axes and both directions, so the two point conversions undo
 * each other up to rounding.
 */
#include "platform/core/Camera.h"

#include <algorithm>

namespace platform {

void Camera::SetScreenSize(int widthPixels, int heightPixels) {
    // At least one pixel, so a zero-sized window cannot make the scale zero.
    screenWidth_ = std::max(1, widthPixels);
    screenHeight_ = std::max(1, heightPixels);
}

float Camera::pixelsPerUnit() const {
    const float byHeight = static_cast<float>(screenHeight_) / worldHeight;
    if (minimumWorldWidth <= 0.0f) {
        return byHeight;
    }
    // The smaller scale shows more. On 720 x 1280 with worldHeight 10 and minimumWorldWidth 9, the
    // choice is between 128 and 80; 80 wins and 16 units of height are visible.
    return std::min(byHeight, static_cast<float>(screenWidth_) / minimumWorldWidth);
}

float Camera::worldWidth() const {
    return static_cast<float>(screenWidth_) / pixelsPerUnit();
}

float Camera::visibleWorldHeight() const {
    return static_cast<float>(screenHeight_) / pixelsPerUnit();
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const float ppu = pixelsPerUnit();
    return {(world.x - position.x) * ppu + static_cast<float>(screenWidth_) * 0.5f,
            (world.y - position.y) * ppu + static_cast<float>(screenHeight_) * 0.5f,
            world.z - position.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const float ppu = pixelsPerUnit();
    return {(screen.x - static_cast<float>(screenWidth_) * 0.5f) / ppu + position.x,
            (screen.y - static_cast<float>(screenHeight_) * 0.5f) / ppu + position.y,
            screen.z + position.z};
}

}  // namespace platform
