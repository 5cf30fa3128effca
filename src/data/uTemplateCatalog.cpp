/*
 * Builds the list of available templates from two folders and answers lookups on it.
 * ListAllTemplates puts the user's entries first and appends the factory ones that are not
 * replaced, and TemplatePathByName relies on that order. The folders are read anew on each
 * listing; nothing is cached here.
 */
#include "data/uTemplateCatalog.h"

#include "model/uTemplateStore.h"
#include "model/uText.h"

#include <algorithm>
#include <filesystem>

void ReadTemplateInfos(TTemplateInfos& infos, const std::string& folder) {
    infos.clear();
    const bool isUser = SameFilePath(folder, UserTemplateFolder());
    for (const std::string& file : TemplateFilesIn(folder)) {
        TTemplateInfo info;
        info.Path = (std::filesystem::path(folder) / file).string();
        // Decided by the folder, so all entries of one call carry the same flag.
        info.IsUser = isUser;
        if (ReadTemplateHeader(info.Path, info.Name, info.Description)) infos.push_back(std::move(info));
    }
}

void ListAllTemplates(TTemplateInfos& infos) {
    TTemplateInfos factory;
    ReadTemplateInfos(infos, UserTemplateFolder());
    ReadTemplateInfos(factory, FactoryTemplateFolder());
    // Fixed before the loop appends anything, so factory files are compared with the user's files
    // and not with one another.
    const size_t userCount = infos.size();
    for (TTemplateInfo& f : factory) {
        const std::string fileName = std::filesystem::path(f.Path).filename().string();
        bool replaced = std::any_of(infos.begin(), infos.begin() + static_cast<std::ptrdiff_t>(userCount),
                                    [&](const TTemplateInfo& u) {
                                        return SameTextUnicode(
                                            std::filesystem::path(u.Path).filename().string(), fileName);
                                    });
        if (!replaced) infos.push_back(std::move(f));
    }
}

std::string TemplatePathByName(const std::string& name) {
    TTemplateInfos infos;
    ListAllTemplates(infos);
    // Replacement goes by file name, so two entries may still share a Name; the user's one comes
    // first and wins.
    for (const TTemplateInfo& info : infos)
        if (info.Name == name) return info.Path;
    return {};
}

std::string TemplateDisplayName(const TTemplateInfo& info) {
    return info.IsUser ? info.Name + " (saját)" : info.Name;
}

std::vector<TLayerListItem> LayersOfGeometry(const TTemplate& t, const std::vector<TLayerGeom>& kinds,
                                             std::optional<int32_t> held) {
    std::vector<TLayerListItem> items;
    // An empty held equals no layer number, not even 0, so it adds nothing to the list.
    for (const auto& layer : t.Layers)
        if (kinds.empty() || std::find(kinds.begin(), kinds.end(), layer->geometry) != kinds.end() ||
            layer->no == held)
            items.push_back({layer->DisplayName(), layer->no});
    return items;
}
