#pragma once
// SelectSceneBtn: a shell button that opens a scene. Before its first frame it adds a click listener to
// the button on the same object: load `m_SceneName` (at the end of the frame), then, when
// `m_ChangeState` is not 0, report that state code to the host once.
//
// ChangeState19: reports state code 19 to the host each time its object becomes active.
//
// InitLanuage: before its first frame, stores the guessing game's language "LANGUAGE" = "ES".

#include <string>
#include <string_view>

#include "platform/core/component.h"

namespace shell {

class SelectSceneBtn : public engine::Component {
    ENGINE_COMPONENT(SelectSceneBtn)
public:
    std::string m_SceneName = "SelectScene";
    int m_ChangeState = 0;

    void Fields(engine::FieldList& f) override;
    void Start() override;
    // What a click does.
    void Select();
};

class ChangeState19 : public engine::Component {
    ENGINE_COMPONENT(ChangeState19)
public:
    static constexpr int kCode = 19;
    void OnEnable() override;
};

class InitLanuage : public engine::Component {
    ENGINE_COMPONENT(InitLanuage)
public:
    static constexpr std::string_view kKey = "LANGUAGE";
    static constexpr std::string_view kValue = "ES";
    void Start() override;
};

}  // namespace shell
