/*
 * Builds its wall once, at start, column by column and from the bottom row up, giving each cube a
 * shape to draw, a collider and a body.
 */
#include "effects/toggles/Test.h"

#include <string>

#include "core/Scene.h"
#include "core/SceneObject.h"
#include "core/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"

namespace mischief {

void Test::start() {
    for (int column = 0; column < kSide; ++column)
        for (int row = 0; row < kSide; ++row) {
            SceneObject& cube =
                object().scene().createObject("Cube " + std::to_string(column) + "," + std::to_string(row));
            // The spacing of 1 equals the cube's side, so neighbours touch; the centres run from 0
            // to 4 on both axes.
            cube.transform().setPosition({static_cast<float>(column), static_cast<float>(row), 0});
            cube.addComponent<MeshRenderer>();  // a unit box
            cube.addComponent<BoxCollider>();
            cube.addComponent<Rigidbody>();
        }
}

void Test::registerType(TypeRegistry& reg) {
    reg.type<Test>("Test");
}

}  // namespace mischief
