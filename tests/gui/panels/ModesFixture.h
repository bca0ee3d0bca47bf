#pragma once
// The screens fixture with a running plain scene for the mode and daily panels, and direct
// access to the save members they read.
#include <string>

#include "engine/core/Json.h"
#include "engine/ui/Widget.h"
#include "gui/ScreensFixture.h"

namespace zel::test {

class ModesFixture : public ScreensFixture {
protected:
    void SetUp() override {
        ScreensFixture::SetUp();
        scene = runPlainScene();
    }

    // Writes an int member of a save document as a damaged or older save might hold it.
    static void setStored(const std::string& key, const char* member, int value) {
        auto* doc = dc().getCacheDoc(key);
        ASSERT_NE(doc, nullptr);
        auto& a = doc->GetAllocator();
        if (auto it = doc->FindMember(member); it != doc->MemberEnd())
            it->value.SetInt(value);
        else
            doc->AddMember(rapidjson::Value(member, a), rapidjson::Value(value), a);
    }
    static void setStoredBool(const std::string& key, const char* member, bool value) {
        auto* doc = dc().getCacheDoc(key);
        ASSERT_NE(doc, nullptr);
        auto& a = doc->GetAllocator();
        if (auto it = doc->FindMember(member); it != doc->MemberEnd())
            it->value.SetBool(value);
        else
            doc->AddMember(rapidjson::Value(member, a), rapidjson::Value(value), a);
    }
    static eng::ui::Widget* find(eng::Node* root, const char* name) {
        return root ? eng::ui::findWidget(root, name) : nullptr;
    }
    eng::Scene* scene = nullptr;
};

}  // namespace zel::test
