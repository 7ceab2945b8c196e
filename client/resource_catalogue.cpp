#include "resource_catalogue.h"

#include <QFile>

#include "app/cached_text_cipher.h"
#include "app/json_document.h"
#include "platform/gbk.h"
#include "server_messages.h"

namespace resource {

namespace {

// Only the Latin letters fold; every other character (Chinese ones above all) compares as is.
QString FoldLatin(QString text) {
    for (QChar& c : text) {
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    }
    return text;
}

}  // namespace

int KindOfTab(int tabIndex) {
    if (tabIndex == 0) return kAtlases;
    if (tabIndex == 1) return kDocuments;
    return kPrograms;
}

QString CatalogueFile(int kind) {
    if (kind == kAtlases) return server::AtlasCatalogueFile();
    if (kind == kDocuments) return server::DocumentCatalogueFile();
    return server::ProgramCatalogueFile();
}

QString SearchHint(int kind) {
    return kind == kAtlases ? QStringLiteral("请输入要搜索的图集编号")
                            : QStringLiteral("请输入要搜索的资源名称");
}

bool IsSearchHint(const QString& text) {
    return text == SearchHint(kAtlases) || text == SearchHint(kDocuments);
}

QString Entry::Link() const {
    return DecipherCachedText(cachedLink);
}

Catalogue ReadCatalogue(const QString& path) {
    Catalogue catalogue;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return catalogue;
    catalogue.bytes = file.readAll();
    JsonDocument document;
    if (!document.Parse(gbk::Decode(catalogue.bytes))) return catalogue;
    const int count = document.GetCount(QStringLiteral("data"));
    catalogue.entries.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString at = QStringLiteral("data[%1].").arg(i);
        catalogue.entries.append({document.GetString(at + QStringLiteral("ziyuanmingcheng")),
                                  document.GetString(at + QStringLiteral("xiazailianjie"))});
    }
    return catalogue;
}

int FindByName(const Catalogue& catalogue, const QString& name) {
    for (int i = 0; i < catalogue.entries.size(); ++i) {
        if (catalogue.entries[i].name == name) return i + 1;
    }
    return 0;
}

int Search(const Catalogue& catalogue, const QString& text) {
    const QString wanted = FoldLatin(text);
    for (int i = 0; i < catalogue.entries.size(); ++i) {
        if (FoldLatin(catalogue.entries[i].name).contains(wanted)) return i + 1;
    }
    return 0;
}

}  // namespace resource
