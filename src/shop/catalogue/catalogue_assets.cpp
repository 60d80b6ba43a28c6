// Reading, lookup and authoring of the three catalogue assets. The three share
// one reader: a record list under one member of a JSON object, each record
// read member by member with the first problem reported.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

#include "platform/core/reflect.h"
#include "platform/log/log.h"
#include "platform/resources/resources.h"
#include "platform/text/round2.h"
#include "shop/catalogue/card_data.h"
#include "shop/catalogue/enum_identifier.h"
#include "shop/catalogue/product_data.h"
#include "shop/catalogue/shelf_data.h"

namespace shop {

namespace {

using engine::Json;

// Reads the members of one record. Every call after the first failure does
// nothing, so a record reads as one chain and reports its first problem.
class RecordReader {
public:
    explicit RecordReader(const Json& record) : record_(record) {}

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // A required non-empty text (names).
    RecordReader& Name(std::string_view name, std::string& out) {
        if (const Json* v = Required(name)) {
            if (!v->is_string() || v->get_ref<const std::string&>().empty())
                Fail(name, "must be a non-empty text");
            else
                out = v->get<std::string>();
        }
        return *this;
    }
    // A required resource path; empty text means none.
    RecordReader& Path(std::string_view name, std::string& out) {
        if (const Json* v = Required(name)) {
            if (!v->is_string())
                Fail(name, "must be a resource path text");
            else
                out = v->get<std::string>();
        }
        return *this;
    }
    // A required amount of money: a finite number of at least 0, kept at two
    // decimals as every money value is.
    RecordReader& Money(std::string_view name, float& out) {
        if (const Json* v = Required(name)) {
            // Range-checked as a double first: a value beyond the float range has no float.
            const double value = v->is_number() ? v->get<double>() : -1.0;
            if (!std::isfinite(value) || value < 0 || value > std::numeric_limits<float>::max())
                Fail(name, "must be a number of at least 0");
            else
                out = engine::Round2(static_cast<float>(value));
        }
        return *this;
    }
    // A required whole number of at least 1 that fits 32 bits.
    RecordReader& Count(std::string_view name, std::int32_t& out) {
        if (const Json* v = Required(name)) {
            // Unsigned JSON numbers may exceed int64, so each kind is read as itself.
            const bool fits = v->is_number_unsigned()
                                  ? v->get<std::uint64_t>() <= INT32_MAX
                                  : v->is_number_integer() && v->get<std::int64_t>() <= INT32_MAX;
            const std::int64_t value = fits ? v->get<std::int64_t>() : 0;
            if (value < 1)
                Fail(name, "must be a whole number from 1 to 2147483647");
            else
                out = static_cast<std::int32_t>(value);
        }
        return *this;
    }
    // An enumeration value by its exact identifier text; numbers are refused.
    template <IdentifiedEnum E>
    RecordReader& Identifier(std::string_view name, E& out, bool required = true) {
        const Json* v = required ? Required(name) : Optional(name);
        if (!v) return *this;
        if (!v->is_string()) {
            Fail(name, "must be an identifier text");
        } else if (auto value = FromIdentifier<E>(v->get_ref<const std::string&>())) {
            out = *value;
        } else {
            Fail(name, "has no value \"" + v->get<std::string>() + "\"");
        }
        return *this;
    }

    // Members of the record that no call asked for.
    std::vector<std::string> UnknownMembers() const {
        std::vector<std::string> out;
        for (const auto& [member, value] : record_.items())
            if (std::find(asked_.begin(), asked_.end(), member) == asked_.end()) out.push_back(member);
        return out;
    }

private:
    const Json* Optional(std::string_view name) {
        asked_.push_back(name);
        if (!ok()) return nullptr;
        const auto it = record_.find(name);
        return it == record_.end() ? nullptr : &*it;
    }
    const Json* Required(std::string_view name) {
        const bool wasOk = ok();
        const Json* v = Optional(name);
        if (wasOk && !v) Fail(name, "is missing");
        return v;
    }
    void Fail(std::string_view name, std::string_view what) {
        if (ok()) error_ = "\"" + std::string(name) + "\" " + std::string(what);
    }

    const Json& record_;
    std::vector<std::string_view> asked_;
    std::string error_;
};

void ReadRecord(RecordReader& r, ProductData& d) {
    r.Identifier("shelfType", d.shelfType)
        .Identifier("objectType", d.objectType)
        .Name("productName", d.productName)
        .Money("cost", d.cost)
        .Money("marketPrice", d.marketPrice)
        .Count("quantityABox", d.quantityABox)
        .Money("priceAbox", d.priceAbox)
        .Path("productImage", d.productImage)
        .Path("productPrefab", d.productPrefab);
}

void ReadRecord(RecordReader& r, CardData& d) {
    r.Name("cardName", d.cardName)
        .Identifier("cardType", d.cardType)
        .Identifier("cardQualityType", d.cardQualityType, /*required=*/false)
        .Identifier("cardAttributeType", d.cardAttributeType)
        .Money("basePrice", d.basePrice)
        .Money("marketPrice", d.marketPrice)
        .Path("cardImage", d.cardImage)
        .Path("factionPanelImage", d.factionPanelImage);
}

void ReadRecord(RecordReader& r, ShelfData& d) {
    r.Identifier("shelfType", d.shelfType)
        .Name("shelfName", d.shelfName)
        .Money("price", d.price)
        .Path("shelfImage", d.shelfImage);
}

ObjectType KeyOf(const ProductData& d) {
    return d.objectType;
}
CardType KeyOf(const CardData& d) {
    return d.cardType;
}
ShelfType KeyOf(const ShelfData& d) {
    return d.shelfType;
}

// The last segment of the resource path: the asset's name in log lines.
std::string_view AssetName(std::string_view path) {
    return path.substr(path.rfind('/') + 1);
}

// Reads the record list `listName` of the asset at `path`. A missing list is
// an empty catalogue (the asset's default); anything that cannot be read as
// written refuses the whole asset, so that a typo never ships as a catalogue
// silently missing a product.
template <class Record>
std::optional<std::vector<Record>> LoadRecords(engine::Resources& resources, engine::Log& log,
                                               std::string_view path, std::string_view listName) {
    const std::string_view asset = AssetName(path);
    auto refuse = [&](const std::string& why) -> std::optional<std::vector<Record>> {
        if (!why.empty()) log.Errorf("{}: {}", asset, why);
        log.Errorf("未能找到 {}", asset);
        return std::nullopt;
    };

    // Resources has already reported why a missing or unparsable file failed.
    const Json* doc = resources.LoadJson(path);
    if (!doc) return refuse("");
    if (!doc->is_object())
        return refuse("the asset must be an object with a \"" + std::string(listName) + "\" list");
    std::vector<Record> records;
    const auto list = doc->find(listName);
    for (const auto& [member, value] : doc->items())
        if (member != listName) log.Warningf("{}: unknown member \"{}\" ignored", asset, member);
    if (list == doc->end()) return records;
    if (!list->is_array()) return refuse("\"" + std::string(listName) + "\" must be a list");

    records.reserve(list->size());
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        const std::string where = fmt::format("{}[{}]", listName, i);
        if (!entry.is_object()) return refuse(where + " must be an object");
        Record record;
        RecordReader reader(entry);
        ReadRecord(reader, record);
        if (!reader.ok()) return refuse(where + ": " + reader.error());
        for (const std::string& member : reader.UnknownMembers())
            log.Warningf("{}: {}: unknown member \"{}\" ignored", asset, where, member);
        const auto key = KeyOf(record);
        if (std::any_of(records.begin(), records.end(), [&](const Record& r) { return KeyOf(r) == key; }))
            log.Warningf("{}: {}: a second record for \"{}\"; lookups answer the first", asset, where,
                         IdentifierOf(key));
        records.push_back(std::move(record));
    }
    return records;
}

template <class Record, class Key>
Record* FindFirst(std::vector<Record>& records, Key key) {
    for (Record& r : records)
        if (KeyOf(r) == key) return &r;
    return nullptr;
}

template <class Record, class Key>
const Record* FindFirst(const std::vector<Record>& records, Key key) {
    for (const Record& r : records)
        if (KeyOf(r) == key) return &r;
    return nullptr;
}

template <class Record>
bool AppendNew(std::vector<Record>& records, Record record) {
    if (FindFirst(std::as_const(records), KeyOf(record))) return false;
    records.push_back(std::move(record));
    return true;
}

}  // namespace

// --- products ------------------------------------------------------------------

const ProductData* ProductDataManager::GetProductByType(ObjectType objectType) const {
    return FindFirst(productDataList, objectType);
}

bool ProductDataManager::AddProduct(ProductData data) {
    return AppendNew(productDataList, std::move(data));
}

std::optional<ProductDataManager> ProductDataManager::Load(engine::Resources& resources, engine::Log& log) {
    auto records = LoadRecords<ProductData>(resources, log, kResourcePath, "productDataList");
    if (!records) return std::nullopt;
    ProductDataManager catalogue;
    catalogue.productDataList = std::move(*records);
    return catalogue;
}

// --- cards ---------------------------------------------------------------------

CardData* CardDataManager::GetCardByType(CardType cardType) {
    return FindFirst(cardDatas, cardType);
}

const CardData* CardDataManager::GetCardByType(CardType cardType) const {
    return FindFirst(cardDatas, cardType);
}

bool CardDataManager::AddCard(CardData data) {
    return AppendNew(cardDatas, std::move(data));
}

std::optional<CardDataManager> CardDataManager::Load(engine::Resources& resources, engine::Log& log) {
    auto records = LoadRecords<CardData>(resources, log, kResourcePath, "cardDatas");
    if (!records) return std::nullopt;
    CardDataManager catalogue;
    catalogue.cardDatas = std::move(*records);
    return catalogue;
}

// --- fixtures ------------------------------------------------------------------

const ShelfData* ShelfDataManager::GetShelfByType(ShelfType shelfType) const {
    return FindFirst(shelfDataList, shelfType);
}

bool ShelfDataManager::AddShelf(ShelfData data) {
    return AppendNew(shelfDataList, std::move(data));
}

std::optional<ShelfDataManager> ShelfDataManager::Load(engine::Resources& resources, engine::Log& log) {
    auto records = LoadRecords<ShelfData>(resources, log, kResourcePath, "shelfDataList");
    if (!records) return std::nullopt;
    ShelfDataManager catalogue;
    catalogue.shelfDataList = std::move(*records);
    return catalogue;
}

}  // namespace shop
