/*
 * The action counts as finished when its own done flag is set, which isDone reports. The init
 * overloads differ in the callbacks they take and share setUp.
 */
#pragma once
// An interval action with an update callback of the normalised time and an end callback.
#include <functional>

#include "engine/scene/Action.h"

class ActCustom : public eng::ActionInterval {
public:
    static constexpr unsigned char ACT_STATE_RUNNING = 161;
    static constexpr unsigned char ACT_STATE_ENDING = 162;

    using UpdateCallback = std::function<void(float)>;
    using EndCallback = std::function<void()>;

    static ActCustom* create(float duration, UpdateCallback update);
    static ActCustom* create(float duration, UpdateCallback update, EndCallback end);
    static ActCustom* create(float duration, EndCallback end);

    void update(float t) override;
    bool init(float duration, UpdateCallback update, EndCallback end);
    bool init(float duration, UpdateCallback update);
    bool init(float duration, EndCallback end);
    bool isDone() const override { return done; }
    ActCustom* clone() const override;

    // Once true, update returns at once.
    bool done = false;
    bool zeroDuration = false;
    // This flag and the next record which init form was used; a callback runs only if its flag is
    // set and it is not empty.
    bool hasUpdateCallback = false;
    bool hasEndCallback = false;
    // Setting ENDING from outside makes the next update finish the action without another update
    // callback.
    unsigned char state = ACT_STATE_RUNNING;
    UpdateCallback updateCallback;
    EndCallback endCallback;

private:
    bool setUp(float duration, UpdateCallback update, EndCallback end, bool withUpdate, bool withEnd);
    void finish();
};
