#pragma once
// The built-in skins loaded once for the whole test program, at any density step.

#include <map>
#include <memory>
#include <string>

#include "skin-format/builtin_skins.h"
#include "skin-format/skin_manager.h"

namespace skin_controls::testing {

inline const skin_format::TkvSkinData& builtinSkin(const std::string& name, int ppi = 96) {
    static std::map<std::string, std::unique_ptr<skin_format::TsSkinManager>> managers;
    auto& manager = managers[name];
    if (!manager) {
        manager = std::make_unique<skin_format::TsSkinManager>();
        manager->internalSkins = skin_format::builtinSkins();
        manager->allowExternal = false;
        manager->setSkinName(name);
        manager->setActive(true);
    }
    return *manager->skinData(ppi);
}

inline constexpr const char* kBuiltinSkinNames[] = {"Daylight", "Nightfall"};

} // namespace skin_controls::testing
