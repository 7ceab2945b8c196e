/*
 * Keeps the built-in price list and contract as constant tables and turns them into file contents.
 * The price table becomes a JSON array with one object per type and size, and its first entry also
 * serves as the cable shown first. The contract tables become a GBK ini text: a section for each
 * section class, then [说明]. The two results depend on each other through the period, which has to
 * be the same in both.
 */
#include <nlohmann/json.hpp>

#include "cable_procurement.h"
#include "platform/gbk.h"
#include "platform/number_text.h"

namespace cable_procurement {

namespace {

// The default price list: bid base prices in 元/m of the 2017-2019 framework contract, by type
// and model. The first type and its first model are what the panel shows first.
struct Cable {
    // Cores and sizes only. The number after the first × decides the section class: 4×25+1×16
    // counts as 25 and falls in 10~35mm2.
    const char16_t* model;
    const char16_t* price;
};

struct CableType {
    const char16_t* name;
    // Ends in a space because the model is a plain concatenation: "0.6/1KV VV " and "3×95" give
    // "0.6/1KV VV 3×95".
    const char16_t* series;  // the model's voltage and series, before its cores and sizes
    std::vector<Cable> cables;
};

// Built on the first call and kept until the program ends, so references to it stay valid. The
// cables of a type must stand together, since TypeNames() drops only a repeat of the type just
// before.
const std::vector<CableType>& DefaultCables() {
    // clang-format off
    static const std::vector<CableType> types = {
        {u"铜芯聚氯乙烯绝缘聚氯乙烯护套电力电缆", u"0.6/1KV VV ", {
            {u"3×95", u"152.87"}, {u"5×4", u"12.59"}, {u"5×6", u"17.88"}, {u"5×10", u"28.47"},
            {u"5×16", u"44.35"}, {u"4×25+1×16", u"63.41"}, {u"4×35+1×16", u"84.58"},
            {u"4×50+1×25", u"121.11"}, {u"4×70+1×35", u"168.75"}, {u"4×95+1×50", u"229.63"},
            {u"4×120+1×70", u"293.15"}, {u"4×150+1×70", u"356.67"}, {u"4×185+1×95", u"444.02"},
            {u"4×240+1×120", u"573.71"}
        }},
        {u"铜芯交联聚乙烯绝缘聚氯乙烯护套电力电缆", u"0.6/1KV YJV ", {
            {u"5×4", u"13.03"}, {u"5×6", u"18.45"}, {u"5×10", u"29.28"}, {u"5×16", u"45.53"},
            {u"4×25+1×16", u"65.02"}, {u"4×35+1×16", u"86.69"}, {u"4×50+1×25", u"124.06"},
            {u"4×70+1×35", u"172.80"}, {u"3×95", u"156.55"}, {u"4×95+1×50", u"235.08"},
            {u"4×120+1×70", u"300.07"}, {u"4×150+1×70", u"365.06"}, {u"4×185+1×95", u"454.42"},
            {u"4×240+1×120", u"587.10"}, {u"4×300+1×150", u"733.33"}
        }},
        {u"铜芯交联聚乙烯绝缘钢带铠装聚氯乙烯护套电力电缆", u"0.6/1KV YJV22 ", {
            {u"5×10", u"34.50"}, {u"5×16", u"51.61"}, {u"4×25+1×16", u"72.13"},
            {u"4×35+1×16", u"94.93"}, {u"4×50+1×25", u"134.27"}, {u"4×70+1×35", u"185.58"},
            {u"4×95+1×50", u"251.14"}, {u"4×120+1×70", u"319.55"}, {u"4×150+1×70", u"387.96"},
            {u"4×185+1×95", u"482.02"}, {u"4×240+1×120", u"621.69"}
        }},
        {u"铜芯交联聚乙烯绝缘钢带铠装聚氯乙烯护套中压电力电缆", u"8.7/10KV YJV22 ", {
            {u"3×50", u"133.57"}, {u"3×70", u"168.99"}, {u"3×95", u"213.28"},
            {u"3×120", u"257.56"}, {u"3×150", u"310.70"}, {u"3×185", u"372.70"},
            {u"3×240", u"470.12"}, {u"3×300", u"576.40"}
        }},
        {u"铜芯聚氯乙烯绝缘电线", u"450/750V BV ", {
            {u"1×1.5", u"1.09"}, {u"1×2.5", u"1.65"}, {u"1×4", u"2.50"}, {u"1×6", u"3.62"},
            {u"1×10", u"5.87"}, {u"1×16", u"9.24"}, {u"1×25", u"14.30"}, {u"1×35", u"19.92"},
            {u"1×50", u"28.35"}, {u"1×70", u"39.59"}, {u"1×95", u"53.63"}, {u"1×120", u"67.68"}
        }},
        {u"铜芯聚氯乙烯绝缘聚氯乙烯护套控制电缆", u"450/750V KVV ", {
            {u"4×1.5", u"4.99"}, {u"7×1.5", u"7.83"}, {u"10×1.5", u"10.67"}, {u"14×1.5", u"14.45"},
            {u"4×2.5", u"7.51"}, {u"7×2.5", u"12.25"}, {u"10×2.5", u"16.98"},
            {u"14×2.5", u"23.29"}
        }},
    };
    // clang-format on
    return types;
}

// Must equal the 年度 that DefaultContractBytes() writes: types, models and prices are looked up by
// the contract's period, and a mismatch would leave the default contract without cables.
constexpr char16_t kDefaultYear[] = u"2017-2019";

struct ClassRow {
    const char16_t* section;
    // One number for each entry of kContractKeys, in the same order, since DefaultContractBytes()
    // walks both with one index. The mineral figure is already a total: for 50~120mm2, A类 5 + NH
    // 17 + NH调 -2 + WD 5 plus the 23 of clause ② gives 48, so it has to follow a change to any of
    // those.
    int values[11];  // YJV, A类, B类, C类, NH, WD, NH调, WD调, FZ, 柔性矿物绝缘, 20KV
};

constexpr const char16_t* kContractKeys[] = {u"YJV", u"A类",          u"B类",  u"C类",
                                             u"NH",  u"WD",           u"NH调", u"WD调",
                                             u"FZ",  u"柔性矿物绝缘", u"20KV"};

// clang-format off
constexpr ClassRow kContractRows[] = {
    {u"<10mm2",    {2, 5, 3, 2, 32, 12,  0, 0, 5, 77, 3}},
    {u"10~35mm2",  {2, 5, 3, 2, 20,  8, -1, 0, 5, 60, 3}},
    {u"50~120mm2", {2, 5, 3, 2, 17,  5, -2, 0, 5, 48, 3}},
    {u">120mm2",   {2, 5, 3, 2, 14,  3, -2, 3, 5, 46, 3}},
};
// clang-format on

// The contract's clauses, joined in the file by the four characters \r\n.
constexpr const char16_t* kClauses[] = {
    u"①协议合同单价在框架协议有效期内固定不变，已包含货物、运输、装卸、保险、检验、售后服务等一切费"
    u"用及税金，"
    u"协议合同单价为投标基准单价下浮12.5%；",
    u"②交联、阻燃、耐火电缆的价格增加系数按2017年第6期深圳市建设工程价格信息执行；辐照电缆在同截面"
    u"交联电缆价格的"
    u"基础上增加5%；柔性矿物绝缘电缆在无卤低烟阻燃A类耐火电缆系数的基础上，截面50mm2及以上增加23%，"
    u"50mm2以下增加28%；20KV交联电缆在10KV电缆价格的基础上增加3%；多项增加系数同时出现时系数相加，"
    u"例如23%+2%+5%=30%；",
    u"③在项目实施过程中，电缆供货价格按下列公式进行调整计算，电缆供货价格=协议合同价×[1+0."
    u"75×（供货时期铜材价格-协议铜价）/协议铜价]。",
    u"④预分支电缆价格已包含阻燃、耐火增加系数，不再另行计算；其它芯数的电缆价格按5芯电缆价格折算；",
    u"⑤本次招标协议铜价为45753元/吨",
    u"⑥供货时期铜材价格以订货日期次日有色金属现货市场网站公布的铜现货均价为准，当日无报价的顺延至有"
    u"报价之日；",
    u"⑦供货时期铜材价格与协议铜价相差2万元/吨及以上时，框架协议自动终止。",
};

}  // namespace

QString DefaultPriceListJson() {
    nlohmann::ordered_json data = nlohmann::ordered_json::array();
    for (const CableType& type : DefaultCables()) {
        for (const Cable& cable : type.cables) {
            data.push_back({
                {"材料名称", QString::fromUtf16(type.name).toStdString()},
                {"型号规格",
                 (QString::fromUtf16(type.series) + QString::fromUtf16(cable.model)).toStdString()},
                {"年度", QString::fromUtf16(kDefaultYear).toStdString()},
                {"投标基准单价", QString::fromUtf16(cable.price).toStdString()},
            });
        }
    }
    // The double braces give an object with the single key "data", not an array of two values.
    const nlohmann::ordered_json list = {{"data", data}};
    return QString::fromStdString(list.dump());
}

// front() needs an entry, so the table must keep at least one type and its first type at least one
// cable.
FirstCable DefaultFirstCable() {
    const CableType& first = DefaultCables().front();
    return {QString::fromUtf16(first.name),
            QString::fromUtf16(first.series) + QString::fromUtf16(first.cables.front().model)};
}

QByteArray DefaultContractBytes() {
    QStringList lines = {
        QStringLiteral("[截面类型]"),
        QStringLiteral("截面类型=<10mm2/10~35mm2/50~120mm2/>120mm2"),
        QStringLiteral("[阻燃类型]"),
        QStringLiteral("阻燃类型=A类/B类/C类"),
    };
    for (const ClassRow& row : kContractRows) {
        lines << u'[' + QString::fromUtf16(row.section) + u']';
        for (size_t i = 0; i < std::size(kContractKeys); ++i) {
            lines << QString::fromUtf16(kContractKeys[i]) + u'=' + num::Plain(row.values[i]);
        }
    }
    // The clauses are joined by literal backslash sequences so that the explanation stays on one
    // ini line; a real line break would end the value after the first clause.
    QStringList clauses;
    for (const char16_t* clause : kClauses) clauses << QString::fromUtf16(clause);
    // These figures repeat what the clauses say: 0.125 is the 12.5% of clause ①, and the cap 65753
    // is the agreed 45753 plus the 20000 of clause ⑦. Change them together.
    lines << QStringLiteral("[说明]") << QStringLiteral("品牌=江苏亨通")
          << QStringLiteral("年度=2017-2019") << QStringLiteral("合作起始日期=2018年3月15日")
          << QStringLiteral("合作终止日期=2020年3月15日") << QStringLiteral("合作顺延日期=无")
          << QStringLiteral("协议合同价下浮率=0.125") << QStringLiteral("招标协议铜价=45753")
          << QStringLiteral("铜价上限=65753") << QStringLiteral("计算方式=相加")
          << QStringLiteral("说明=") + clauses.join(QStringLiteral("\\r\\n"));
    // join() separates the lines but does not end the last one, hence the extra CR LF.
    return gbk::Encode(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"));
}

}  // namespace cable_procurement
