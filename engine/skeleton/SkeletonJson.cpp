/*
 * Turns skeleton JSON text into SkeletonData, resolving names to indices and stopping at the first
 * step that fails. parse() makes a Reader for one text and read() drives it through bones, IK
 * constraints, slots, skins, events and then animations, where later steps look names up in the
 * lists that earlier ones filled. Attachments are read within their skin and take their region
 * from the atlas when there is one; linked meshes wait in linked_ until the skins are all there. A
 * caller gets either finished data or null with a message, and loadFile() adds reading the file
 * and logging that message.
 */
#include "engine/skeleton/SkeletonJson.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/skeleton/Atlas.h"
#include "engine/skeleton/SkeletonJsonReader.h"

namespace eng::skel {
namespace reader {

// Takes six or eight hex digits; with six the alpha stays 1. "ff000080" gives red 1, green 0, blue
// 0 and alpha 128/255, about 0.5. The colour is written only on success, so a failed call leaves
// the caller's default in place.
bool parseColor(const std::string& hex, SkeletonColor& c) {
    if (hex.size() != 8 && hex.size() != 6) return false;
    float v[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        char buf[3] = {hex[2 * i], hex[2 * i + 1], 0};
        char* end = nullptr;
        const long n = std::strtol(buf, &end, 16);
        // strtol alone would accept a leading space or sign, as in "-1", so the first character
        // must itself be a hex digit. The end test catches a bad second one, as in "1g".
        if (*end != '\0' || !std::isxdigit(static_cast<unsigned char>(buf[0]))) return false;
        v[i] = static_cast<float>(n) / 255.0f;
    }
    c = {v[0], v[1], v[2], v[3]};
    return true;
}

// Tells a missing member from one of the wrong type: both give null, but only the second sets bad.
// The flag is never cleared here, so one flag can gather the result of several calls, as for the
// uvs and triangles of a mesh.
const JValue* arrayMember(const JValue& obj, const char* key, bool& bad) {
    const JValue* v = json::member(obj, key);
    if (v && !v->IsArray()) bad = true;
    return v && v->IsArray() ? v : nullptr;
}
const JValue* objectMember(const JValue& obj, const char* key, bool& bad) {
    const JValue* v = json::member(obj, key);
    if (v && !v->IsObject()) bad = true;
    return v && v->IsObject() ? v : nullptr;
}
// An empty list or object counts as absent, so a file that merely writes an empty list of an
// unsupported constraint kind still loads.
bool nonEmpty(const JValue* v) {
    return v && ((v->IsArray() && !v->Empty()) || (v->IsObject() && v->MemberCount() > 0));
}

std::shared_ptr<SkeletonData> Reader::read(const std::string& text, std::string& error) {
    rapidjson::Document doc;
    if (!json::parse(text, doc) || !doc.IsObject()) {
        fail("not a JSON object");
        error = error_;
        return nullptr;
    }
    data_ = std::make_shared<SkeletonData>();
    data_->name = name_;
    bool ok = true;
    if (const JValue* sk = json::member(doc, "skeleton")) {
        data_->version = json::getString(*sk, "spine");
        data_->width = json::getFloat(*sk, "width");
        data_->height = json::getFloat(*sk, "height");
        // Only the first character of the version is tested: "3.8.99" passes, "4.0.1" is refused,
        // and a file without version text is let through.
        if (!data_->version.empty() && data_->version[0] >= '4' && data_->version[0] <= '9')
            ok = fail("exporter version " + data_->version + " is not supported (3.x expected)");
    }
    for (const char* unsupported : {"transform", "path"}) {
        if (ok && nonEmpty(json::member(doc, unsupported)))
            ok = fail(std::string(unsupported) + " constraints are not supported");
    }
    // The order matters. IK constraints and slots look up bones, skins look up slots, and weighted
    // vertices are checked against the number of bones. The chain stops at the first step that
    // returns false, and the later ones do not run.
    ok = ok && readBones(doc) && readIk(doc) && readSlots(doc) && readSkins(doc) && readEvents(doc);
    if (ok) {
        bool bad = false;
        if (const JValue* anims = objectMember(doc, "animations", bad)) {
            for (auto it = anims->MemberBegin(); ok && it != anims->MemberEnd(); ++it) {
                if (!it->value.IsObject()) ok = fail(std::string("animation ") + it->name.GetString() + " is no object");
                else ok = readAnimation(it->name.GetString(), it->value);
            }
        }
        if (bad) ok = fail("animations is no object");
    }
    if (!ok) {
        error = error_;
        return nullptr;
    }
    // This must wait until the lists are complete. Once the index exists the finds no longer scan,
    // so a bone added later would be missed both as a parent and as a duplicate.
    data_->indexNames();
    return data_;
}

// A file without bones is accepted and gives an empty list, while one whose bones member is of
// another type is refused. The other list readers treat their member the same way.
bool Reader::readBones(const JValue& root) {
    bool bad = false;
    const JValue* bones = arrayMember(root, "bones", bad);
    if (bad) return fail("bones is no array");
    if (!bones) return true;
    for (const auto& b : bones->GetArray()) {
        BoneData bd;
        if (!json::read(b, "name", bd.name) || bd.name.empty()) return fail("a bone has no name");
        if (data_->findBoneIndex(bd.name) >= 0) return fail("bone " + bd.name + " appears twice");
        // The index equals the position in the list, which lets readIk() use a found index
        // directly as a subscript.
        bd.index = static_cast<int>(data_->bones.size());
        std::string parent;
        if (json::read(b, "parent", parent)) {
            // The search sees only the bones already added, and this one is not among them yet. A
            // bone that names itself or a later bone as its parent is therefore refused, which
            // keeps parents before children and rules out cycles.
            bd.parent = data_->findBoneIndex(parent);
            if (bd.parent < 0) return fail("bone " + bd.name + ": parent " + parent + " not found");
        }
        // The import scale applies to lengths and positions, not to angles, scale factors or
        // shear. At scale 0.5 an x of 100 becomes 50 while a rotation of 90 stays 90.
        bd.length = json::getFloat(b, "length") * scale_;
        bd.x = json::getFloat(b, "x") * scale_;
        bd.y = json::getFloat(b, "y") * scale_;
        bd.rotation = json::getFloat(b, "rotation");
        bd.scaleX = json::getFloat(b, "scaleX", 1);
        bd.scaleY = json::getFloat(b, "scaleY", 1);
        bd.shearX = json::getFloat(b, "shearX");
        bd.shearY = json::getFloat(b, "shearY");
        const std::string mode = json::getString(b, "transform", "normal");
        if (mode == "normal") bd.inherit = BoneInherit::Normal;
        else if (mode == "onlyTranslation") bd.inherit = BoneInherit::OnlyTranslation;
        else if (mode == "noRotationOrReflection") bd.inherit = BoneInherit::NoRotationOrReflection;
        else if (mode == "noScale") bd.inherit = BoneInherit::NoScale;
        else if (mode == "noScaleOrReflection") bd.inherit = BoneInherit::NoScaleOrReflection;
        else return fail("bone " + bd.name + ": unknown transform " + mode);
        // Older exports write two flags instead of the mode.
        const bool inheritRotation = json::getBool(b, "inheritRotation", true);
        const bool inheritScale = json::getBool(b, "inheritScale", true);
        // A flag that is false overrides the mode read above. Flags that are absent count as true,
        // so with neither written the mode stands.
        if (!inheritRotation && !inheritScale) bd.inherit = BoneInherit::OnlyTranslation;
        else if (!inheritRotation) bd.inherit = BoneInherit::NoRotationOrReflection;
        else if (!inheritScale) bd.inherit = BoneInherit::NoScale;
        data_->bones.push_back(std::move(bd));
    }
    return true;
}

bool Reader::readIk(const JValue& root) {
    bool bad = false;
    const JValue* list = arrayMember(root, "ik", bad);
    if (bad) return fail("ik is no array");
    if (!list) return true;
    for (const auto& k : list->GetArray()) {
        IkConstraintData ik;
        if (!json::read(k, "name", ik.name) || ik.name.empty()) return fail("an ik constraint has no name");
        const std::string where = "ik constraint " + ik.name + ": ";
        if (data_->findIkIndex(ik.name) >= 0) return fail(where + "appears twice");
        ik.order = json::getInt(k, "order");
        const JValue* bones = arrayMember(k, "bones", bad);
        if (bad || !bones || bones->Empty() || bones->Size() > 2) return fail(where + "needs one or two bones");
        for (const auto& b : bones->GetArray()) {
            // An entry that is not a string takes the same path as an unknown name, so GetString()
            // is not called on a number.
            const int index = b.IsString() ? data_->findBoneIndex(b.GetString()) : -1;
            if (index < 0) return fail(where + "bone not found");
            ik.bones.push_back(index);
        }
        // The two bones must be a direct parent and child, listed in that order. A grandchild or a
        // reversed pair is refused.
        if (ik.bones.size() == 2 && data_->bones[ik.bones[1]].parent != ik.bones[0])
            return fail(where + "the second bone must be a child of the first");
        const std::string target = json::getString(k, "target");
        ik.target = data_->findBoneIndex(target);
        if (ik.target < 0) return fail(where + "target " + target + " not found");
        for (int b : ik.bones)
            if (b == ik.target) return fail(where + "a bone is its own target");
        ik.mix = json::getFloat(k, "mix", 1);
        ik.bendDirection = json::getBool(k, "bendPositive", true) ? 1 : -1;
        // Refinements of newer exports this runtime does not compute.
        if (json::getBool(k, "stretch") || json::getBool(k, "compress") || json::getFloat(k, "softness") != 0)
            return fail(where + "stretch, compress and softness are not supported");
        data_->ikConstraints.push_back(std::move(ik));
    }
    // Constraints are applied in list order, so they are sorted by their order value, and the
    // stable sort keeps file order among equals: A(1), B(0), C(1) becomes B, A, C. Positions in
    // this list are final only from here on, so an index from findIkIndex() must not be kept from
    // before.
    std::stable_sort(data_->ikConstraints.begin(), data_->ikConstraints.end(),
                     [](const IkConstraintData& a, const IkConstraintData& b) { return a.order < b.order; });
    return true;
}

bool Reader::readSlots(const JValue& root) {
    bool bad = false;
    const JValue* slots = arrayMember(root, "slots", bad);
    if (bad) return fail("slots is no array");
    if (!slots) return true;
    for (const auto& s : slots->GetArray()) {
        SlotData sd;
        if (!json::read(s, "name", sd.name) || sd.name.empty()) return fail("a slot has no name");
        if (data_->findSlotIndex(sd.name) >= 0) return fail("slot " + sd.name + " appears twice");
        sd.index = static_cast<int>(data_->slots.size());
        const std::string bone = json::getString(s, "bone");
        sd.bone = data_->findBoneIndex(bone);
        if (sd.bone < 0) return fail("slot " + sd.name + ": bone " + bone + " not found");
        std::string hex;
        // A slot without a colour keeps the default one, but a colour that is written and cannot
        // be parsed fails the file.
        if (json::read(s, "color", hex) && !parseColor(hex, sd.color)) return fail("slot " + sd.name + ": bad color");
        // Only the name is kept. It cannot be checked against an attachment here because the skins
        // are read after the slots.
        sd.attachmentName = json::getString(s, "attachment");
        const std::string blend = json::getString(s, "blend", "normal");
        if (blend == "normal") sd.blend = SkeletonBlend::Normal;
        else if (blend == "additive") sd.blend = SkeletonBlend::Additive;
        else if (blend == "multiply") sd.blend = SkeletonBlend::Multiply;
        else if (blend == "screen") sd.blend = SkeletonBlend::Screen;
        else return fail("slot " + sd.name + ": unknown blend " + blend);
        data_->slots.push_back(std::move(sd));
    }
    return true;
}

// Accepts both layouts of the skins member and brings them to the same call, readSkin() with a
// name and a map from slot names to attachments.
bool Reader::readSkins(const JValue& root) {
    const JValue* skins = json::member(root, "skins");
    if (!skins) return true;
    if (skins->IsObject()) {  // up to 3.7: skin name -> slots
        for (auto it = skins->MemberBegin(); it != skins->MemberEnd(); ++it)
            if (!readSkin(it->name.GetString(), it->value)) return false;
    } else if (skins->IsArray()) {  // 3.8: [{name, attachments}]
        for (const auto& s : skins->GetArray()) {
            std::string name;
            if (!json::read(s, "name", name)) return fail("a skin has no name");
            bool bad = false;
            // Skin-bound ik constraints are treated as always active.
            if (nonEmpty(json::member(s, "transform")) || nonEmpty(json::member(s, "path")))
                return fail("skin " + name + ": transform and path constraints are not supported");
            const JValue* atts = objectMember(s, "attachments", bad);
            if (bad) return fail("skin " + name + ": attachments is no object");
            // A skin without attachments is still created, so that it can be found by name. Both
            // branches of the choice below are const lvalues, so it binds a reference and copies
            // no JSON value.
            const JValue emptyObject(rapidjson::kObjectType);
            if (!readSkin(name, atts ? *atts : emptyObject)) return false;
        }
    } else {
        return fail("skins is neither object nor array");
    }
    // Each skin is held by its own unique_ptr, so this pointer stays valid even if the list itself
    // is moved. It has to be set before linked meshes are resolved, since a link without a skin
    // name refers to the default skin.
    for (const auto& s : data_->skins)
        if (s->name() == "default") data_->defaultSkin = s.get();
    return resolveLinkedMeshes();
}

// Runs after the whole skins member has been read, because a linked mesh may name a parent in a
// skin that comes later in the file.
bool Reader::resolveLinkedMeshes() {
    for (auto& l : linked_) {
        const Skin* skin = l.skin.empty() ? data_->defaultSkin : data_->findSkin(l.skin);
        // The parent is looked for in the slot the linked mesh itself belongs to; a mesh of that
        // name under another slot does not count.
        const Attachment* parent = skin ? skin->getAttachment(l.slotIndex, l.parent) : nullptr;
        if (!parent || parent->type() != AttachmentType::Mesh)
            return fail("linked mesh " + l.mesh->name() + ": parent mesh " + l.parent + " not found");
        const auto& p = static_cast<const MeshAttachment&>(*parent);
        if (p.deformSource != &p) return fail("linked mesh " + l.mesh->name() + ": its parent is linked too");
        MeshAttachment& m = *l.mesh;
        // The geometry is copied from the parent, while the path, size, colour and region read for
        // the linked mesh stay its own. The same triangles can thus show another image.
        m.bones = p.bones;
        m.vertices = p.vertices;
        m.worldVerticesLength = p.worldVerticesLength;
        m.regionUVs = p.regionUVs;
        m.triangles = p.triangles;
        m.hullLength = p.hullLength;
        // The source is a plain pointer to the parent, which lives in a skin of the same data.
        // Without inherited deform it is left as it was.
        if (l.inheritDeform) m.deformSource = &p;
        // Called only now because the copied uvs have to be in place together with the mesh's own
        // region.
        m.update();
    }
    return true;
}

// The skin is built apart and joins the list only when its last attachment has been read, so a
// failure leaves no partial skin behind.
bool Reader::readSkin(const std::string& skinName, const JValue& slotsMap) {
    if (!slotsMap.IsObject()) return fail("skin " + skinName + " is no object");
    if (data_->findSkin(skinName)) return fail("skin " + skinName + " appears twice");
    auto skin = std::make_unique<Skin>(skinName);
    for (auto s = slotsMap.MemberBegin(); s != slotsMap.MemberEnd(); ++s) {
        const std::string slotName = s->name.GetString();
        const int slotIndex = data_->findSlotIndex(slotName);
        if (slotIndex < 0) return fail("skin " + skinName + ": slot " + slotName + " not found");
        // Remembered for readLinkedMeshAttachment(), which is not passed the slot but must store
        // it for the later parent search.
        currentSlot_ = slotIndex;
        if (!s->value.IsObject()) return fail("skin " + skinName + ": slot " + slotName + " is no object");
        for (auto a = s->value.MemberBegin(); a != s->value.MemberEnd(); ++a) {
            if (!a->value.IsObject()) return fail("skin " + skinName + ": attachment is no object");
            auto att = readAttachment(a->value, a->name.GetString());
            if (!att) return fail("skin " + skinName + ": attachment " + a->name.GetString() + " could not be read");
            // The attachment is filed under its key in the map, not under its own name member.
            // Slots and linked meshes have to refer to it by that key.
            skin->setAttachment(slotIndex, a->name.GetString(), std::move(att));
        }
    }
    data_->skins.push_back(std::move(skin));
    return true;
}

std::shared_ptr<Attachment> Reader::readAttachment(const JValue& m, const std::string& key) {
    // The names fall back in a chain: the name to the key, the path to the name. Key "head" with
    // name "head-red" and no path looks for region "head-red", and with neither member written all
    // three are "head".
    AttachmentNames names;
    names.key = key;
    names.name = json::getString(m, "name", key);
    names.path = json::getString(m, "path", names.name);
    const std::string type = json::getString(m, "type", "region");
    if (type == "region") return readRegionAttachment(m, names);
    if (type == "boundingbox") return readBoundingBoxAttachment(m, names);
    // Older exports name weighted meshes apart.
    if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") return readMeshAttachment(m, names);
    if (type == "linkedmesh") return readLinkedMeshAttachment(m, names);
    if (type == "point") return readPointAttachment(m, names);
    fail("attachment " + key + ": type " + type + " is not supported");
    return nullptr;
}

// Without an atlas this succeeds with has false, so a skeleton can be loaded without images. With
// an atlas, a region it lacks is an error.
bool Reader::findRegion(const std::string& path, RegionRef& ref, bool& has) {
    has = false;
    if (!atlas_) return true;
    const AtlasRegion* r = atlas_->findRegion(path);
    if (!r) return fail("region " + path + " not found in the atlas");
    ref = RegionRef::from(*r);
    has = true;
    return true;
}

std::shared_ptr<Attachment> Reader::readRegionAttachment(const JValue& m, const AttachmentNames& names) {
    auto att = std::make_shared<RegionAttachment>(names.name);
    att->path = names.path;
    att->x = json::getFloat(m, "x") * scale_;
    att->y = json::getFloat(m, "y") * scale_;
    att->scaleX = json::getFloat(m, "scaleX", 1);
    att->scaleY = json::getFloat(m, "scaleY", 1);
    att->rotation = json::getFloat(m, "rotation");
    std::string hex;
    if (json::read(m, "color", hex) && !parseColor(hex, att->color)) {
        fail("attachment " + names.key + ": bad color");
        return nullptr;
    }
    // This has to come before the size, whose fallback is the region's original size. A region
    // originally 200 wide, with no width in the file and a scale of 0.5, gives a width of 100.
    if (!findRegion(names.path, att->region, att->hasRegion)) return nullptr;
    // Without a size the image's own size (when the atlas knows it) is used.
    att->width = json::getFloat(m, "width", att->region.originalWidth) * scale_;
    att->height = json::getFloat(m, "height", att->region.originalHeight) * scale_;
    att->update();
    return att;
}

std::shared_ptr<Attachment> Reader::readBoundingBoxAttachment(const JValue& m, const AttachmentNames& names) {
    auto att = std::make_shared<BoundingBoxAttachment>(names.name);
    int count = 0;
    // The upper bound rejects absurd counts and keeps the doubling below within the range of int.
    if (!json::read(m, "vertexCount", count) || count < 0 || count > 100000) {
        fail("bounding box " + names.key + ": bad vertexCount");
        return nullptr;
    }
    // The file counts vertices but readVertices() expects the number of floats, two for each
    // vertex.
    if (!readVertices(m, count * 2, *att)) return nullptr;
    std::string hex;
    if (json::read(m, "color", hex)) parseColor(hex, att->color);
    return att;
}

bool Reader::readMeshGeometry(const JValue& m, const std::string& key, MeshAttachment& att) {
    bool bad = false;
    const JValue* uvs = arrayMember(m, "uvs", bad);
    const JValue* tris = arrayMember(m, "triangles", bad);
    if (bad || !uvs || !tris) return fail("mesh " + key + ": uvs or triangles missing");
    for (const auto& u : uvs->GetArray()) {
        if (!u.IsNumber()) return fail("mesh " + key + ": bad uvs");
        att.regionUVs.push_back(static_cast<float>(u.GetDouble()));
    }
    if (att.regionUVs.size() % 2 != 0) return fail("mesh " + key + ": odd uvs");
    // The uvs decide how many vertices the mesh has. Triangle indices, vertex positions and the
    // hull are all measured against this number, so the uvs must be read first.
    const int vertexCount = static_cast<int>(att.regionUVs.size() / 2);
    for (const auto& t : tris->GetArray()) {
        if (!t.IsInt() || t.GetInt() < 0 || t.GetInt() >= vertexCount)
            return fail("mesh " + key + ": bad triangle index");
        att.triangles.push_back(static_cast<unsigned short>(t.GetInt()));
    }
    if (att.triangles.size() % 3 != 0) return fail("mesh " + key + ": triangles not a multiple of 3");
    if (!readVertices(m, vertexCount * 2, att)) return false;
    // The file gives the hull as a number of vertices and it is stored as a number of floats. With
    // 10 vertices a hull of 4 becomes 8, and one of 50 is cut to 10 and becomes 20.
    att.hullLength = std::clamp(json::getInt(m, "hull"), 0, vertexCount) * 2;
    return true;
}

std::shared_ptr<Attachment> Reader::readMeshAttachment(const JValue& m, const AttachmentNames& names) {
    auto att = std::make_shared<MeshAttachment>(names.name);
    att->path = names.path;
    if (!readMeshGeometry(m, names.key, *att)) return nullptr;
    att->width = json::getFloat(m, "width") * scale_;
    att->height = json::getFloat(m, "height") * scale_;
    std::string hex;
    if (json::read(m, "color", hex)) parseColor(hex, att->color);
    if (!findRegion(names.path, att->region, att->hasRegion)) return nullptr;
    // Comes last, when both the uvs and the atlas region are known.
    att->update();
    return att;
}

// Shares its parent's geometry (resolved once every skin is read) with its own region.
std::shared_ptr<Attachment> Reader::readLinkedMeshAttachment(const JValue& m, const AttachmentNames& names) {
    auto att = std::make_shared<MeshAttachment>(names.name);
    att->path = names.path;
    att->width = json::getFloat(m, "width") * scale_;
    att->height = json::getFloat(m, "height") * scale_;
    std::string hex;
    if (json::read(m, "color", hex) && !parseColor(hex, att->color)) {
        fail("linked mesh " + names.key + ": bad color");
        return nullptr;
    }
    std::string parent;
    if (!json::read(m, "parent", parent)) {
        fail("linked mesh " + names.key + ": no parent");
        return nullptr;
    }
    if (!findRegion(names.path, att->region, att->hasRegion)) return nullptr;
    // Neither the parent nor the skin is checked here, since they may not have been read yet. The
    // entry shares ownership of the mesh, so resolveLinkedMeshes() fills in the same object that
    // the skin holds. Until then the mesh has no geometry, which is why update() is not called
    // here.
    linked_.push_back({att, parent, json::getString(m, "skin"), currentSlot_, json::getBool(m, "deform", true)});
    return att;
}

std::shared_ptr<Attachment> Reader::readPointAttachment(const JValue& m, const AttachmentNames& names) {
    auto att = std::make_shared<PointAttachment>(names.name);
    att->x = json::getFloat(m, "x") * scale_;
    att->y = json::getFloat(m, "y") * scale_;
    att->rotation = json::getFloat(m, "rotation");
    return att;
}

// Fills in the positions in one of two layouts, where length is the number of floats of the plain
// one. On failure the attachment may be partly filled, and the callers then drop it.
bool Reader::readVertices(const JValue& m, int length, VertexAttachment& att) {
    bool bad = false;
    const JValue* v = arrayMember(m, "vertices", bad);
    if (bad || !v) return fail("attachment " + att.name() + ": vertices missing");
    std::vector<float> raw;
    raw.reserve(v->Size());
    for (const auto& x : v->GetArray()) {
        if (!x.IsNumber()) return fail("attachment " + att.name() + ": bad vertex");
        raw.push_back(static_cast<float>(x.GetDouble()));
    }
    att.worldVerticesLength = length;
    // The layouts carry no marker and are told apart by size. For four vertices length is 8: 8
    // numbers are plain x, y pairs, while one bone for each vertex takes 4 * (1 + 4) = 20 numbers
    // and is read as weighted.
    if (static_cast<int>(raw.size()) == length) {
        for (auto& x : raw) x *= scale_;
        att.vertices = std::move(raw);
        return true;
    }
    // Weighted: per vertex a bone count, then bone index, x, y, weight for each bone.
    size_t i = 0;
    for (int n = 0; n < length / 2; ++n) {
        if (i >= raw.size()) return fail("attachment " + att.name() + ": weighted vertices too short");
        const float countValue = raw[i++];
        // Written as a negated comparison so that NaN fails too. The bounds are tested on the
        // float because converting an out-of-range float to int is undefined.
        if (!(countValue >= 0) || countValue > static_cast<float>(raw.size()))
            return fail("attachment " + att.name() + ": bad weighted vertices");
        const int count = static_cast<int>(countValue);
        // Guarantees the four numbers of each bone up front, so the inner loop can read raw[i] to
        // raw[i + 3] without checking again.
        if (i + static_cast<size_t>(count) * 4 > raw.size())
            return fail("attachment " + att.name() + ": weighted vertices too short");
        // The result is split over two lists. A vertex with two bones takes 1 + 2 * 4 = 9 numbers
        // here and adds 3 entries to bones (the count and two indices) and 6 to vertices (x, y and
        // weight twice).
        att.bones.push_back(count);
        for (int j = 0; j < count; ++j) {
            if (!(raw[i] >= 0) || raw[i] >= static_cast<float>(data_->bones.size()))
                return fail("attachment " + att.name() + ": bad bone index");
            const int bone = static_cast<int>(raw[i]);
            if (bone >= static_cast<int>(data_->bones.size()))
                return fail("attachment " + att.name() + ": bad bone index");
            att.bones.push_back(bone);
            att.vertices.push_back(raw[i + 1] * scale_);
            att.vertices.push_back(raw[i + 2] * scale_);
            // The weight is a share, not a distance, so the import scale must not touch it.
            att.vertices.push_back(raw[i + 3]);
            i += 4;
        }
    }
    // Numbers left over mean that the bone counts do not fit the number of vertices, so the data
    // is refused.
    if (i != raw.size()) return fail("attachment " + att.name() + ": weighted vertices too long");
    return true;
}

bool Reader::readEvents(const JValue& root) {
    bool bad = false;
    const JValue* events = objectMember(root, "events", bad);
    if (bad) return fail("events is no object");
    if (!events) return true;
    for (auto it = events->MemberBegin(); it != events->MemberEnd(); ++it) {
        if (!it->value.IsObject()) return fail(std::string("event ") + it->name.GetString() + " is no object");
        // Each event is allocated on its own, so a pointer from findEvent() stays valid while the
        // list grows.
        auto e = std::make_unique<EventData>();
        e->name = it->name.GetString();
        e->intValue = json::getInt(it->value, "int");
        e->floatValue = json::getFloat(it->value, "float");
        e->stringValue = json::getString(it->value, "string");
        e->audioPath = json::getString(it->value, "audio");
        e->volume = json::getFloat(it->value, "volume", 1);
        e->balance = json::getFloat(it->value, "balance");
        data_->events.push_back(std::move(e));
    }
    return true;
}

}  // namespace reader


// A Reader collects its data, waiting links and error text as it goes, so each call makes a new
// one and nothing carries over between files. The result is handed out as const, ready to be
// shared.
std::shared_ptr<const SkeletonData> SkeletonJson::parse(const std::string& text, const Atlas* atlas, float scale,
                                                        const std::string& name, std::string& error) {
    reader::Reader reader(atlas, scale, name);
    return reader.read(text, error);
}

// The path also serves as the name of the data. A file that cannot be read and one that cannot be
// parsed end alike, with one logged message and a null result, so the caller has to test for null.
std::shared_ptr<const SkeletonData> SkeletonJson::loadFile(const std::string& path, const Atlas* atlas, float scale) {
    std::string error;
    std::shared_ptr<const SkeletonData> data;
    if (auto text = FileUtils::readTextAt(path)) data = parse(*text, atlas, scale, path, error);
    else error = path + ": cannot read the file";
    if (!data) {
        ENG_ERROR_LINE();
        ENG_ERROR("skeleton %s", error.c_str());
    }
    return data;
}

}  // namespace eng::skel
