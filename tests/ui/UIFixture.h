/*
 * Sets up a small interface for widget tests, a root with a camera below it, and reads back what
 * was drawn. A test builds widgets with the creating helpers, runs frames through the world, and
 * then asks the reading helpers, which look only at the backend's last frame. Quads are matched to
 * widgets by instance id: a quad's source id is the id of the component that drew it.
 */
#pragma once
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Resources.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRoot.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/input/UICamera.h"

// An interface on a screen of the design size, so interface pixels are screen pixels and the centre is (320, 568).
class UIFixture : public ::testing::Test {
protected:
    UIFixture() {
        engine::RegisterEngineUIComponents();
        engine::Resources::AddRoot(std::string(VT_TEST_DATA_DIR) + "/ui");
        world.backend().SetScreenSize({640, 1136});
        root = engine::GameObject::Create("UI Root");
        root->AddComponent<engine::UIRoot>();
        camera = engine::GameObject::Create("Camera", &root->transform())->AddComponent<engine::UICamera>();
    }

    engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 pos = {}) {
        auto* o = engine::GameObject::Create(name, &parent->transform());
        o->transform().SetLocalPosition(pos);
        return o;
    }
    engine::UIPanel* Panel(engine::GameObject* parent, const std::string& name, int depth) {
        auto* p = Child(parent, name)->AddComponent<engine::UIPanel>();
        p->SetDepth(depth);
        return p;
    }
    // Takes its picture from the test atlas, and the position is local to the parent. No frame is
    // run here, so the sprite has no quads to read until the test runs one.
    engine::UISprite* Sprite(engine::GameObject* parent, const std::string& name, int depth, engine::Vector3 pos = {},
                             int w = 100, int h = 100, const std::string& sprite = "red") {
        auto* s = Child(parent, name, pos)->AddComponent<engine::UISprite>();
        s->SetAtlas(std::string_view("UI/Test"));
        s->SetSpriteName(sprite);
        s->SetDimensions(w, h);
        s->SetDepth(depth);
        return s;
    }

    // Names of the objects that drew in the last frame, in drawing order (one entry per object).
    std::vector<std::string> DrawnNames() {
        // Only neighbouring quads with the same id are merged: ids 5, 5, 7, 5 give three names.
        // Quads with id 0 at the start of the frame are passed over, because that is the value the
        // comparison starts from.
        std::vector<std::string> names;
        int64_t last = 0;
        for (const auto& q : world.backend().lastFrame().quads) {
            if (q.sourceId == last) continue;
            last = q.sourceId;
            names.push_back(NameOf(q.sourceId));
        }
        return names;
    }
    // The pointers lead into the backend's last frame, so fetch them again after running another
    // one. An empty result means that the widget drew nothing in that frame.
    std::vector<const engine::DrawQuad*> QuadsOf(const engine::Object* widget) {
        std::vector<const engine::DrawQuad*> out;
        for (const auto& q : world.backend().lastFrame().quads)
            if (q.sourceId == widget->GetInstanceID()) out.push_back(&q);
        return out;
    }
    // The two widgets drew the same quads in the last frame (whoever drew them).
    void ExpectSameQuads(const engine::Object* a, const engine::Object* b, const std::string& what) {
        auto qa = QuadsOf(a), qb = QuadsOf(b);
        // Guards the indexing below. A failure here leaves only this helper, and the calling test
        // goes on.
        ASSERT_EQ(qa.size(), qb.size()) << what;
        for (size_t i = 0; i < qa.size(); ++i) {
            const engine::DrawQuad &x = *qa[i], &y = *qb[i];
            // Compared exactly and in drawing order, without a tolerance. The source id is left
            // out, since it differs between two widgets by nature.
            bool same = x.texture == y.texture && x.color == y.color && x.grey == y.grey && x.clipped == y.clipped &&
                        x.clip == y.clip;
            for (int k = 0; k < 4; ++k) same = same && x.corners[k] == y.corners[k] && x.uvs[k] == y.uvs[k];
            EXPECT_TRUE(same) << what << ", quad " << i;
        }
    }

    // Declared first, so the world exists before the constructor's body creates objects. The
    // pointers below do not own what they point to.
    test::TestWorld world;
    engine::GameObject* root = nullptr;
    engine::UICamera* camera = nullptr;

private:
    // Walks the whole tree under the root for the component with this id and answers its object's
    // name, or "?" when none has it, as for a widget destroyed since the frame.
    std::string NameOf(int64_t id) {
        std::string found = "?";
        std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& o) {
            for (auto& c : o.components())
                if (c->GetInstanceID() == id) found = o.name;
            for (auto& child : o.transform().children()) visit(*child);
        };
        visit(*root);
        return found;
    }
};
