// Animations of the skeleton JSON: timelines, keys and curves.
#include <algorithm>

#include "engine/skeleton/SkeletonJsonReader.h"

namespace eng::skel::reader {

// Turns each animation object of the JSON into timelines and adds the finished Animation to data_.
// readAnimation gathers the parts in a local AnimationParts and hands it to one reader per group:
// slots, bones, ik, deform, draw order and events. Each group reader looks up its target in data_
// and passes readTimeline a lambda that reads one key's values, while readTimeline itself handles
// key times and the duration. Bones, slots, skins, ik constraints and events must therefore be in
// data_ before an animation is read. A false return travels straight up, with the first message
// kept by fail.
bool Reader::readCurve(const JValue& key, Curve& out) {
    // The default Curve stands for linear, so a key with no curve and one that says "linear" both
    // leave out as it is here.
    out = Curve{};
    const JValue* c = json::member(key, "curve");
    if (!c) return true;
    if (c->IsString()) {
        const std::string s = c->GetString();
        if (s == "stepped") out = Curve::stepped();
        else if (s != "linear") return fail("unknown curve " + s);
        return true;
    }
    if (c->IsArray()) {  // up to 3.7: [cx1, cy1, cx2, cy2]
        if (c->Size() != 4) return fail("a bezier curve needs 4 numbers");
        float v[4];
        for (unsigned i = 0; i < 4; ++i) {
            // GetDouble may only be called on a number, so each element is tested before it is
            // read.
            if (!(*c)[i].IsNumber()) return fail("bad bezier curve");
            v[i] = static_cast<float>((*c)[i].GetDouble());
        }
        out = Curve::bezier(v[0], v[1], v[2], v[3]);
        return true;
    }
    // Here curve itself holds cx1 and the other three control values are siblings of it in the
    // key. With curve 0.25, c2 0.1 and no c3 or c4 the result is bezier(0.25, 0.1, 1, 1).
    if (c->IsNumber()) {  // 3.8: curve, c2, c3, c4
        out = Curve::bezier(static_cast<float>(c->GetDouble()), json::getFloat(key, "c2"), json::getFloat(key, "c3", 1),
                            json::getFloat(key, "c4", 1));
        return true;
    }
    return fail("bad curve");
}

// Equal times pass, so several keys may share one moment; only a step backwards fails. previous is
// 0 for a timeline's first key, which may thus start at any time in range.
bool Reader::readTime(const JValue& key, float previous, float& time) {
    if (!key.IsObject()) return fail("a key is no object");
    time = json::getFloat(key, "time");
    // Written as !(time >= 0) so that NaN fails too, which time < 0 would let through.
    if (!(time >= 0) || time > 1e6f) return fail("bad key time");
    if (time < previous) return fail("key times out of order");
    return true;
}

// Builds the full order, where order[position] is a slot index, from a list that names only the
// moved slots. With 4 slots and the single entry slot 0, offset 2, order[2] becomes 0 and slots 1,
// 2, 3 are unchanged; filling the gaps from the back gives [1, 2, 0, 3].
bool Reader::readDrawOrderKey(const JValue& key, std::vector<int>& order) {
    order.clear();
    bool bad = false;
    const JValue* offsets = arrayMember(key, "offsets", bad);
    if (bad) return fail("draw order offsets is no array");
    // An empty order is the sign for setup order. An offsets array that is present but empty gives
    // the full list 0 to n - 1 instead.
    if (!offsets) return true;  // setup order
    const int n = static_cast<int>(data_->slots.size());
    // -1 marks a position that no moved slot has claimed yet.
    order.assign(n, -1);
    std::vector<int> unchanged;
    int original = 0;
    for (const auto& o : offsets->GetArray()) {
        const std::string slot = json::getString(o, "slot");
        const int index = data_->findSlotIndex(slot);
        if (index < 0) return fail("draw order: slot " + slot + " not found");
        // original is already one past the last moved slot, so this rejects a slot listed twice as
        // well as entries that don't follow setup order. It also guarantees that the loop below,
        // which counts up to index, ends.
        if (index < original) return fail("draw order: slots out of order");
        while (original != index) unchanged.push_back(original++);
        // original equals index by now, so the offset counts from the slot's own setup position. A
        // target outside the list or already claimed fails before order is written.
        const int target = original + json::getInt(o, "offset");
        if (target < 0 || target >= n || order[target] != -1) return fail("draw order: bad offset");
        order[target] = original++;
    }
    while (original < n) unchanged.push_back(original++);
    // Each slot is either placed or in unchanged, so there are as many gaps as slots left.
    // unchanged is in ascending order; taking from its back while walking down keeps those slots
    // in their setup order among themselves.
    for (int i = n - 1; i >= 0; --i) {
        if (order[i] != -1) continue;
        if (unchanged.empty()) return fail("draw order: bad offsets");
        order[i] = unchanged.back();
        unchanged.pop_back();
    }
    return true;
}

namespace {

// The setup values deform keys are offsets from: x, y per vertex, or per weight entry.
std::vector<float> deformBase(const VertexAttachment& attachment) {
    // Without bones the vertices are already plain x, y pairs. With bones they come in threes, of
    // which the third value is skipped: {10, 20, 0.5, 30, 40, 0.5} gives {10, 20, 30, 40}. Deform
    // offsets index this shorter list, not the stored vertices.
    if (attachment.bones.empty()) return attachment.vertices;
    std::vector<float> base;
    for (size_t i = 0; i + 2 < attachment.vertices.size(); i += 3) {
        base.push_back(attachment.vertices[i]);
        base.push_back(attachment.vertices[i + 1]);
    }
    return base;
}

}  // namespace

const JValue* Reader::timelineKeys(const JValue& v, const std::string& what, const AnimationParts& anim) {
    if (!v.IsArray()) {
        fail(anim.where + what + " is no array");
        return nullptr;
    }
    return &v;
}

// T is the concrete timeline class, so addKey can call that class's own addKey before the pointer
// is stored as a plain Timeline. The timeline is owned here until it joins anim, and is destroyed
// if a key fails. The template is defined in this source file, so its callers belong here as well.
template <class T, class AddKey>
bool Reader::readTimeline(const JValue& v, const std::string& what, std::unique_ptr<T> timeline, AddKey&& addKey,
                          AnimationParts& anim) {
    const JValue* keys = timelineKeys(v, what, anim);
    if (!keys) return false;
    float previous = 0;
    for (const auto& k : keys->GetArray()) {
        float time;
        if (!readTime(k, previous, time)) return false;
        if (!addKey(*timeline, k, time)) return false;
        previous = time;
    }
    // Times never decrease, so previous is now the latest key. For an empty key array it is still
    // 0 and leaves the duration alone.
    anim.duration = std::max(anim.duration, previous);
    if (!timeline->times().empty()) anim.timelines.push_back(std::move(timeline));
    return true;
}

// data_ gains the animation only at the end, after all groups have been read, so a failure part
// way leaves its animation list as it was. The timelines keep the order of the calls below.
bool Reader::readAnimation(const std::string& name, const JValue& m) {
    AnimationParts anim;
    anim.where = "animation " + name + ": ";
    for (const char* unsupported : {"transform", "paths", "path"}) {
        if (nonEmpty(json::member(m, unsupported)))
            return fail(anim.where + unsupported + " timelines are not supported");
    }
    if (!readSlotTimelines(m, anim) || !readBoneTimelines(m, anim) || !readIkTimelines(m, anim) ||
        !readDeformTimelines(m, anim) || !readDrawOrderTimeline(m, anim) || !readEventTimeline(m, anim))
        return false;
    // A JSON object can carry the same member name twice, and findAnimation looks animations up by
    // name, so a second one is refused.
    if (data_->findAnimation(name)) return fail(anim.where + "appears twice");
    data_->animations.push_back(std::make_unique<Animation>(name, anim.duration, std::move(anim.timelines)));
    return true;
}

bool Reader::readSlotTimelines(const JValue& m, AnimationParts& anim) {
    bool bad = false;
    if (const JValue* slots = objectMember(m, "slots", bad)) {
        for (auto s = slots->MemberBegin(); s != slots->MemberEnd(); ++s) {
            const std::string slotName = s->name.GetString();
            const int slotIndex = data_->findSlotIndex(slotName);
            if (slotIndex < 0) return fail(anim.where + "slot " + slotName + " not found");
            if (!s->value.IsObject()) return fail(anim.where + "slot " + slotName + " is no object");
            for (auto t = s->value.MemberBegin(); t != s->value.MemberEnd(); ++t) {
                if (!readSlotTimeline(slotIndex, t->name.GetString(), t->value, anim)) return false;
            }
        }
    }
    // A slots member of the wrong type gives null and skips the block above, so bad has to be
    // tested here to tell it from an absent one, which is fine.
    if (bad) return fail(anim.where + "slots is no object");
    return true;
}

bool Reader::readSlotTimeline(int slotIndex, const std::string& type, const JValue& keys, AnimationParts& anim) {
    // readTimeline makes this check again; doing it first means that a value of the wrong type is
    // reported as no array even when the timeline type is unsupported too.
    if (!timelineKeys(keys, type, anim)) return false;
    if (type == "attachment") {
        return readTimeline(keys, type, std::make_unique<AttachmentTimeline>(slotIndex),
                            [&](AttachmentTimeline& tl, const JValue& k, float time) {
                                std::string att;
                                // A key without a name is not an error: it is added with has
                                // false, so the timeline can tell it from a key that names an
                                // attachment.
                                const bool has = json::read(k, "name", att);
                                tl.addKey(time, has, att);
                                return true;
                            },
                            anim);
    }
    // Both types become a ColorTimeline. They differ only in the member read, and of a twoColor
    // key just the light colour is used.
    if (type == "color" || type == "twoColor") {
        return readTimeline(keys, type, std::make_unique<ColorTimeline>(slotIndex),
                            [&](ColorTimeline& tl, const JValue& k, float time) {
                                SkeletonColor c;
                                const std::string hex =
                                    json::getString(k, type == "color" ? "color" : "light", "ffffffff");
                                if (!parseColor(hex, c)) return fail(anim.where + "bad color " + hex);
                                Curve curve;
                                if (!readCurve(k, curve)) return false;
                                tl.addKey(time, c, curve);
                                return true;
                            },
                            anim);
    }
    return fail(anim.where + "slot timeline " + type + " is not supported");
}

bool Reader::readBoneTimelines(const JValue& m, AnimationParts& anim) {
    bool bad = false;
    if (const JValue* bones = objectMember(m, "bones", bad)) {
        for (auto b = bones->MemberBegin(); b != bones->MemberEnd(); ++b) {
            const std::string boneName = b->name.GetString();
            const int boneIndex = data_->findBoneIndex(boneName);
            if (boneIndex < 0) return fail(anim.where + "bone " + boneName + " not found");
            if (!b->value.IsObject()) return fail(anim.where + "bone " + boneName + " is no object");
            for (auto t = b->value.MemberBegin(); t != b->value.MemberEnd(); ++t) {
                if (!readBoneTimeline(boneIndex, t->name.GetString(), t->value, anim)) return false;
            }
        }
    }
    if (bad) return fail(anim.where + "bones is no object");
    return true;
}

// def is what a missing x or y counts as: 1 for scale, so an axis left out keeps its size, and 0
// otherwise. Only translate holds lengths, so only it is multiplied by scale_: at scale 0.5 an x
// of 40 becomes 20.
bool Reader::readBoneTimeline(int boneIndex, const std::string& type, const JValue& keys, AnimationParts& anim) {
    Timeline::Kind kind;
    float def = 0, valueScale = 1;
    if (type == "rotate") kind = Timeline::Kind::Rotate;
    else if (type == "translate") { kind = Timeline::Kind::Translate; valueScale = scale_; }
    else if (type == "scale") { kind = Timeline::Kind::Scale; def = 1; }
    else if (type == "shear") kind = Timeline::Kind::Shear;
    else return fail(anim.where + "bone timeline " + type + " is not supported");
    return readTimeline(keys, type, std::make_unique<BoneTimeline>(kind, boneIndex),
                        [&](BoneTimeline& tl, const JValue& k, float time) {
                            Curve curve;
                            if (!readCurve(k, curve)) return false;
                            if (kind == Timeline::Kind::Rotate) {
                                // angle wins when both members are present; value is the fallback.
                                // A rotation has one number, so the second is always 0.
                                tl.addKey(time, json::getFloat(k, "angle", json::getFloat(k, "value")), 0, curve);
                            } else {
                                tl.addKey(time, json::getFloat(k, "x", def) * valueScale,
                                          json::getFloat(k, "y", def) * valueScale, curve);
                            }
                            return true;
                        },
                        anim);
}

// One level flatter than slots and bones: a constraint's member is its key array itself, with no
// timeline type in between. A key without mix gets 1, and bendPositive is turned into a direction
// of 1 or -1.
bool Reader::readIkTimelines(const JValue& m, AnimationParts& anim) {
    bool bad = false;
    if (const JValue* iks = objectMember(m, "ik", bad)) {
        for (auto c = iks->MemberBegin(); c != iks->MemberEnd(); ++c) {
            const int index = data_->findIkIndex(c->name.GetString());
            if (index < 0) return fail(anim.where + "ik constraint " + c->name.GetString() + " not found");
            const bool read = readTimeline(c->value, "ik", std::make_unique<IkTimeline>(index),
                                           [&](IkTimeline& tl, const JValue& k, float time) {
                                               Curve curve;
                                               if (!readCurve(k, curve)) return false;
                                               tl.addKey(time, json::getFloat(k, "mix", 1),
                                                         json::getBool(k, "bendPositive", true) ? 1 : -1, curve);
                                               return true;
                                           },
                                           anim);
            if (!read) return false;
        }
    }
    if (bad) return fail(anim.where + "ik is no object");
    return true;
}

// The nesting is skin, slot, attachment, then keys. Attachments are looked up in the named skin
// itself, so the skins must be complete before this runs.
bool Reader::readDeformTimelines(const JValue& m, AnimationParts& anim) {
    bool bad = false;
    const JValue* deform = objectMember(m, "deform", bad);
    if (!deform) deform = objectMember(m, "ffd", bad);  // older name
    if (bad) return fail(anim.where + "deform is no object");
    if (!deform) return true;
    for (auto sk = deform->MemberBegin(); sk != deform->MemberEnd(); ++sk) {
        const Skin* skin = data_->findSkin(sk->name.GetString());
        if (!skin) return fail(anim.where + "deform skin " + sk->name.GetString() + " not found");
        if (!sk->value.IsObject()) return fail(anim.where + "deform skin is no object");
        for (auto s = sk->value.MemberBegin(); s != sk->value.MemberEnd(); ++s) {
            const int slotIndex = data_->findSlotIndex(s->name.GetString());
            if (slotIndex < 0) return fail(anim.where + "deform slot " + s->name.GetString() + " not found");
            if (!s->value.IsObject()) return fail(anim.where + "deform slot is no object");
            for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
                const Attachment* att = skin->getAttachment(slotIndex, a->name.GetString());
                // The cast to VertexAttachment below relies on this type test; other attachment
                // types must not reach it.
                if (!att || (att->type() != AttachmentType::Mesh && att->type() != AttachmentType::BoundingBox))
                    return fail(anim.where + "deform attachment " + a->name.GetString() + " not found");
                if (!readDeformTimeline(slotIndex, static_cast<const VertexAttachment&>(*att), a->value, anim))
                    return false;
            }
        }
    }
    return true;
}

// Each key is stored as a complete set of positions, not as offsets. The timeline is handed the
// attachment's address, so the attachment must be the one held by the skin, not a temporary copy.
bool Reader::readDeformTimeline(int slotIndex, const VertexAttachment& attachment, const JValue& keys,
                                AnimationParts& anim) {
    const std::vector<float> base = deformBase(attachment);
    return readTimeline(keys, "deform", std::make_unique<DeformTimeline>(slotIndex, &attachment),
                        [&](DeformTimeline& tl, const JValue& k, float time) {
                            // Starts from the setup values because a key lists only a run of
                            // changes beginning at offset. With base {10, 20, 30, 40}, offset 1,
                            // vertices [4, 6] and scale 0.5 the frame is {10, 22, 33, 40}. A key
                            // without vertices returns to the setup shape.
                            std::vector<float> frame = base;
                            bool badVerts = false;
                            if (const JValue* verts = arrayMember(k, "vertices", badVerts)) {
                                const int offset = json::getInt(k, "offset");
                                // The sign is tested first, since a negative offset cast to size_t
                                // would become a huge number.
                                if (offset < 0 || static_cast<size_t>(offset) + verts->Size() > frame.size())
                                    return fail(anim.where + "deform vertices out of range");
                                for (unsigned i = 0; i < verts->Size(); ++i) {
                                    if (!(*verts)[i].IsNumber()) return fail(anim.where + "bad deform vertex");
                                    frame[offset + i] += static_cast<float>((*verts)[i].GetDouble()) * scale_;
                                }
                            }
                            if (badVerts) return fail(anim.where + "deform vertices is no array");
                            Curve curve;
                            if (!readCurve(k, curve)) return false;
                            tl.addKey(time, std::move(frame), curve);
                            return true;
                        },
                        anim);
}

// Either spelling is accepted, drawOrder first. The member is fetched without a type check because
// readTimeline rejects anything but an array. Keys carry no curve: an order can't be blended.
bool Reader::readDrawOrderTimeline(const JValue& m, AnimationParts& anim) {
    const JValue* drawOrder = json::member(m, "drawOrder");
    if (!drawOrder) drawOrder = json::member(m, "draworder");
    if (!drawOrder) return true;
    return readTimeline(*drawOrder, "drawOrder", std::make_unique<DrawOrderTimeline>(),
                        [&](DrawOrderTimeline& tl, const JValue& k, float time) {
                            std::vector<int> order;
                            if (!readDrawOrderKey(k, order)) return false;
                            tl.addKey(time, std::move(order));
                            return true;
                        },
                        anim);
}

// Keys may share a time, so several events can fire at once, and they are added in file order.
bool Reader::readEventTimeline(const JValue& m, AnimationParts& anim) {
    const JValue* events = json::member(m, "events");
    if (!events) return true;
    return readTimeline(*events, "events", std::make_unique<EventTimeline>(),
                        [&](EventTimeline& tl, const JValue& k, float time) {
                            const std::string eventName = json::getString(k, "name");
                            const EventData* ed = data_->findEvent(eventName);
                            if (!ed) return fail(anim.where + "event " + eventName + " not found");
                            SkeletonEvent e;
                            e.data = ed;
                            e.time = time;
                            // The event's own definition supplies each value the key leaves out,
                            // so a key need only list what differs.
                            e.intValue = json::getInt(k, "int", ed->intValue);
                            e.floatValue = json::getFloat(k, "float", ed->floatValue);
                            e.stringValue = json::getString(k, "string", ed->stringValue);
                            tl.addKey(std::move(e));
                            return true;
                        },
                        anim);
}

}  // namespace eng::skel::reader
