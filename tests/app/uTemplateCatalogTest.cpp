/*
 * Checks how templates from the user's and the factory folder merge into one list, how a template
 * is found by name, and how layers are picked by geometry. The folder tests write real files
 * through the shared fixture and compare the whole list as text, so order, display name and file
 * are checked together. The layer test builds its template in memory and needs no folder.
 */
#include "data/uTemplateCatalog.h"

#include "support/TemplateFolders.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {
std::string Lines(const TTemplateInfos& infos) {
    std::string r;
    for (const TTemplateInfo& i : infos)
        r += TemplateDisplayName(i) + " | " + fs::path(i.Path).filename().string() + "\n";
    return r;
}
} // namespace

using TemplateCatalog = TemplateFoldersTest;

TEST_F(TemplateCatalog, UserTemplatesReplaceFactoryOnesOfTheSameFileName) {
    WriteTemplate(factory / "altalanos.velms", "Általános", "Gyári leírás");
    WriteTemplate(factory / "eing.velms", "E-ING");
    WriteTemplate(factory / "nev_nelkul.velms", nullptr);
    WriteTemplate(user / "Altalanos.velms", "Saját név", "Saját leírás"); // replaces the factory file
    WriteTemplate(user / "masik.velms", "E-ING");                         // same name, other file
    WriteAll(user / "hibas.velms", "<VELMS name=\"x\"");
    WriteAll(user / "idegen.velms", "<VELM name=\"térkép\"/>");
    WriteAll(user / "jegyzet.txt", "");

    TTemplateInfos infos;
    ListAllTemplates(infos);
    // User templates come first, marked (saját). Altalanos.velms hides altalanos.velms, so file
    // names are matched without regard to case. A template without a name shows its file name,
    // while the broken file, the one with another root element and the text file are left out.
    EXPECT_EQ(Lines(infos), "Saját név (saját) | Altalanos.velms\n"
                            "E-ING (saját) | masik.velms\n"
                            "E-ING | eing.velms\n"
                            "nev_nelkul.velms | nev_nelkul.velms\n");
    ASSERT_EQ(infos.size(), 4u);
    EXPECT_EQ(infos[0].Description, "Saját leírás");
    EXPECT_TRUE(infos[0].IsUser);
    EXPECT_FALSE(infos[2].IsUser);
    EXPECT_EQ(infos[2].Path, (factory / "eing.velms").string());

    // Of two templates with the same name the user's wins. The name is case sensitive, and a
    // replaced factory template is no longer found.
    EXPECT_EQ(TemplatePathByName("E-ING"), (user / "masik.velms").string());
    EXPECT_EQ(TemplatePathByName("e-ing"), "");
    EXPECT_EQ(TemplatePathByName("Általános"), "");
}

TEST_F(TemplateCatalog, MissingFoldersGiveAnEmptyList) {
    fs::remove_all(user);
    fs::remove_all(factory);
    // Starts with an entry, to show that listing clears the list and does not add to it.
    TTemplateInfos infos{{"x", "x", "", false}};
    ListAllTemplates(infos);
    EXPECT_TRUE(infos.empty());
    EXPECT_EQ(TemplatePathByName("x"), "");
}

TEST(TemplateCatalogLayers, LayersOfGeometry) {
    TTemplate t;
    const std::pair<int32_t, TLayerGeom> layers[] = {
        {1, lgPoint}, {2, lgLine}, {3, lgAny}, {4, lgPolygon}, {5, lgText}};
    for (auto [no, geometry] : layers) {
        auto l = std::make_unique<TLayerDef>();
        l->no = no;
        l->name = "R" + std::to_string(no);
        l->geometry = geometry;
        t.Layers.push_back(std::move(l));
    }
    auto numbers = [&](const std::vector<TLayerGeom>& kinds) {
        std::string r;
        for (const TLayerListItem& item : LayersOfGeometry(t, kinds)) r += std::to_string(item.No) + " ";
        return r;
    };
    // No kinds means every layer. lgAny is a kind of its own and no wildcard: it finds layer 3
    // alone. Results follow the template's order, so polygon and line give 2 before 4.
    EXPECT_EQ(numbers({}), "1 2 3 4 5 ");
    EXPECT_EQ(numbers({lgPolygon, lgLine}), "2 4 ");
    EXPECT_EQ(numbers({lgAny}), "3 ");
    EXPECT_EQ(LayersOfGeometry(t, {lgText})[0].Text, t.Layers[4]->DisplayName());
}
