#pragma once
// A skin: attachments by slot and attachment name.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "engine/skeleton/Attachment.h"

namespace eng::skel {

class Skin {
public:
    explicit Skin(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

    void setAttachment(int slotIndex, const std::string& name, std::shared_ptr<Attachment> attachment);
    const Attachment* getAttachment(int slotIndex, const std::string& name) const;

    // Every entry in slot order, then name order.
    template <class F>
    void forEach(F&& f) const {
        for (const auto& [key, att] : attachments_) f(key.first, key.second, att.get());
    }
    size_t size() const { return attachments_.size(); }

private:
    std::string name_;
    std::map<std::pair<int, std::string>, std::shared_ptr<Attachment>> attachments_;
};

}  // namespace eng::skel
