/*
 * Builds material instances from a bare name, a descriptor or another instance, each holding its
 * own colour, texture name and float table from then on.
 */
#include "platform/render/material.h"

#include "platform/resources/resources.h"

namespace engine {

MaterialInstance::MaterialInstance(std::string name) : name_(std::move(name)) {}

MaterialInstance::MaterialInstance(const Material& descriptor)
    : name_(descriptor.name),
      color_(descriptor.color),
      mainTexture_(descriptor.texture),
      floats_(descriptor.floats.begin(), descriptor.floats.end()) {}

std::shared_ptr<MaterialInstance> MaterialInstance::Create(std::string name) {
    return std::make_shared<MaterialInstance>(std::move(name));
}

std::shared_ptr<MaterialInstance> MaterialInstance::Instantiate() const {
    // The copy constructor duplicates the float map as well, so later writes to either instance do
    // not reach the other.
    auto copy = std::make_shared<MaterialInstance>(*this);
    copy->name_ += " (Instance)";
    return copy;
}

// Uses find rather than operator[], so asking for an absent parameter does not add it and HasFloat
// stays false.
float MaterialInstance::GetFloat(std::string_view name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

void MaterialInstance::SetFloat(std::string_view name, float value) {
    // Look up first: a per-frame write to an existing parameter allocates nothing.
    if (auto it = floats_.find(name); it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(name), value);
}

}  // namespace engine
