// Look-ups and derived values of the animator controller asset (parsing lives in AnimationJson.cpp).
#include "platform/animation/AnimatorController.h"

#include <algorithm>

namespace mischief {

const char* animatorParameterTypeName(AnimatorParameterType type) {
    switch (type) {
        case AnimatorParameterType::Float:
            return "float";
        case AnimatorParameterType::Int:
            return "int";
        case AnimatorParameterType::Bool:
            return "bool";
        case AnimatorParameterType::Trigger:
            return "trigger";
    }
    return "?";
}

float AnimatorState::lengthAt(float blendValue) const {
    if (blend.empty()) return motion ? motion->length : 1.f;
    if (blendValue <= blend.front().threshold || blend.size() == 1)
        return blend.front().motion ? blend.front().motion->length : 1.f;
    if (blendValue >= blend.back().threshold) return blend.back().motion ? blend.back().motion->length : 1.f;
    for (size_t i = 0; i + 1 < blend.size(); ++i) {
        const BlendChild& a = blend[i];
        const BlendChild& b = blend[i + 1];
        if (blendValue <= b.threshold) {
            const float f = (blendValue - a.threshold) / (b.threshold - a.threshold);
            const float la = a.motion ? a.motion->length : 1.f;
            const float lb = b.motion ? b.motion->length : 1.f;
            return la + (lb - la) * f;
        }
    }
    return 1.f;
}

bool AnimatorState::loops() const {
    if (loop) return *loop;
    if (!blend.empty()) return blend.front().motion && blend.front().motion->loop;
    return motion && motion->loop;
}

int AnimatorLayer::findState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::findParameter(std::string_view paramName) const {
    auto it = parameterIndex_.find(paramName);
    return it == parameterIndex_.end() ? -1 : it->second;
}

std::vector<const Motion*> AnimatorController::allMotions() const {
    std::vector<const Motion*> out;
    auto add = [&](const std::shared_ptr<const Motion>& m) {
        if (m && std::find(out.begin(), out.end(), m.get()) == out.end()) out.push_back(m.get());
    };
    for (const AnimatorLayer& l : layers)
        for (const AnimatorState& s : l.states) {
            add(s.motion);
            for (const BlendChild& c : s.blend) add(c.motion);
        }
    return out;
}

}  // namespace mischief
