/*
 * Reads and writes the game's item file. LoadItmFile fetches itm_addy from the resource store and
 * hands the bytes to ReadItmBytes, which fills the global itemmap and the type counters.
 * SaveItmFile writes itemmap back through WriteItmBytes. ReadItmDocument and WriteItmDocument keep
 * the exact stored layout for the pack tool. All paths share ReadItemRecord and WriteItemRecord,
 * so the field order of those two must stay identical.
 */
#include "ItmFile.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "ContentLog.h"
#include "ResourceName.h"
#include "ErrorReport.h"
#include "Loaders.h"
#include "platform/Store.h"

#include <fstream>

// ResetItems and LoadItmFile replace these pointers; anyone still holding an old shared_ptr keeps
// the old map alive and unchanged.
std::shared_ptr<TItemMap> itemmap = std::make_shared<TItemMap>();
std::shared_ptr<TITM_FILE> ItemFile = std::make_shared<TITM_FILE>();

namespace {

// One record as stored, biases removed, names not reduced.
std::shared_ptr<TItem> ReadItemRecord(TByteReader& in) {
    // The field order here is the record layout on disk. count and saleschance are not stored, so
    // they stay 0.
    auto item = std::make_shared<TItem>();
    item->name = in.ReadString();
    for (auto& line : item->description) line = in.ReadString();
    item->iconaddy = in.ReadString();
    item->itemtype = in.ReadShort();
    item->value = RemoveBias(in.ReadInt(), ITM_VALUE_BIAS);
    item->maxcount = RemoveBias(in.ReadInt(), ITM_MAXCOUNT_BIAS);
    for (auto& stat : item->Stat) stat = RemoveBias(in.ReadInt(), ITM_STAT_BIAS);
    item->largegraphicaddy = in.ReadString();
    return item;
}

void WriteItemRecord(TByteWriter& out, const TItem& item) {
    out.WriteString(item.name);
    for (const auto& line : item.description) out.WriteString(line);
    out.WriteString(item.iconaddy);
    out.WriteShort(item.itemtype);
    out.WriteInt(AddBias(item.value, ITM_VALUE_BIAS));
    out.WriteInt(AddBias(item.maxcount, ITM_MAXCOUNT_BIAS));
    for (int32_t stat : item.Stat) out.WriteInt(AddBias(stat, ITM_STAT_BIAS));
    out.WriteString(item.largegraphicaddy);
}

} // namespace

int TITM_FILE::ReadItmBytes(const std::string& bytes, TItemMap& map) {
    // The counters are cleared first, so every failure path leaves them at 0.
    total_items = total_questitems = total_equipitems = total_consumeitems = total_miscitems = 0;
    TByteReader in(bytes);
    const int32_t n = in.ReadInt();
    if (in.Overrun()) {
        ContentLog.Write("LoadItmFile() : the file is too short to hold its record count");
        return -1;
    }
    // The count is a signed 32-bit value, so a negative or oversized count is rejected before any
    // record is read.
    if (n < 0 || n > ITM_MAX_RECORDS) {
        ContentLog.Write("LoadItmFile() : impossible record count " + std::to_string(n));
        return -1;
    }
    // Read aside, so that a file cut short leaves the map and the counters
    // as they were.
    TItemMap items;
    int32_t counts[4] = {0, 0, 0, 0};
    for (int32_t i = 0; i < n; ++i) {
        auto item = ReadItemRecord(in);
        if (in.Overrun()) {
            ContentLog.Write("LoadItmFile() : the file ends inside record " +
                             std::to_string(i + 1) + " of " + std::to_string(n));
            return -1;
        }
        // Only this loading path reduces the icon to a bare name; the document path keeps the
        // stored text.
        item->iconaddy = TResourceName::BareName(item->iconaddy);
        // A type above MISC (3) still counts in total_items but in no type counter.
        if (item->itemtype <= TItem::MISC) ++counts[item->itemtype];
        // A repeated name replaces the earlier record here, while total_items still counts both.
        // For example, three records with two names give total_items 3 and a map of 2.
        items[item->name] = item;
    }
    total_items = n;
    total_questitems = counts[TItem::QUEST];
    total_equipitems = counts[TItem::EQUIP];
    total_consumeitems = counts[TItem::CONSUME];
    total_miscitems = counts[TItem::MISC];
    // Existing names in map are replaced and others are kept; LoadItmFile passes a fresh map.
    for (auto& [name, item] : items) map[name] = std::move(item);
    return 0;
}

int TITM_FILE::LoadItmFile() {
    // A new map object is made, so holders of the previous map are unaffected by this load.
    itemmap = std::make_shared<TItemMap>();
    std::string bytes;
    NoteResource(itm_addy);
    if (!platform::StoreRead(itm_addy, bytes) || ReadItmBytes(bytes, *itemmap) != 0) {
        itemmap->clear();
        ShowError("Error loading file " + itm_addy, 1);
        return -1;
    }
    ContentLog.Write("LoadItmFile() : total_items = " + std::to_string(total_items));
    ContentLog.Write("itemmap loaded.");
    return 0;
}

int TITM_FILE::SaveItmFile(const std::string& path, std::string* error) {
    if (!path.empty()) itm_addy = path;
    std::string bytes;
    const int status = WriteItmBytes(*itemmap, bytes);
    std::ofstream out;
    // The file is opened, and so truncated, only after serialising succeeded, so a too-long text
    // leaves the existing file intact.
    if (status == 0) out.open(itm_addy, std::ios::binary | std::ios::trunc);
    if (status != 0 || !out || !out.write(bytes.data(), std::streamsize(bytes.size())) ||
        !out.flush()) {
        if (error) *error = "Failed to create '.itm' file.";
        ContentLog.Write("Failed to create '.itm' file.");
        return -1;
    }
    // After a save, total_items reflects what was written rather than the last load.
    total_items = static_cast<int32_t>(itemmap->size());
    return 0;
}

int WriteItmBytes(const TItemMap& map, std::string& bytes) {
    if (map.size() > static_cast<std::size_t>(ITM_MAX_RECORDS)) return -1;
    TByteWriter out;
    out.WriteInt(static_cast<int32_t>(map.size()));
    for (const auto& [name, item] : map) {
        // A null entry is written as a blank record, which keeps the written count equal to the
        // records that follow.
        TItem blank;
        WriteItemRecord(out, item ? *item : blank);
    }
    // Writer failure is checked once after all writes.
    if (out.Failed()) return -1;
    bytes = out.Take();
    return 0;
}

int ReadItmDocument(const std::string& bytes, TItmDocument& doc) {
    doc = TItmDocument();
    TByteReader in(bytes);
    doc.count = in.ReadInt();
    if (in.Overrun()) {
        // Not even a whole count: the bytes are all there is.
        doc.hasCount = false;
        doc.count = 0;
        doc.trailing = bytes;
        return 0;
    }
    // Reads at most the declared count, capped at ITM_MAX_RECORDS; a negative count reads no
    // records.
    for (int32_t i = 0; i < doc.count && i < ITM_MAX_RECORDS; ++i) {
        const std::size_t start = in.Pos();
        auto item = ReadItemRecord(in);
        if (in.Overrun()) {
            // The incomplete record's bytes are returned to trailing, so writing the document back
            // reproduces the file byte for byte.
            in.Rewind(start);
            break;
        }
        doc.records.push_back(item);
    }
    doc.trailing = in.Rest();
    return 0;
}

int WriteItmDocument(const TItmDocument& doc, std::string& bytes) {
    TByteWriter out;
    // A document made from the bytes of a file too short for its count
    // keeps those bytes as they were.
    if (!doc.hasCount) {
        // Records or a count cannot be written without a count field.
        if (!doc.records.empty() || doc.count != 0) return -1;
        bytes = doc.trailing;
        return 0;
    }
    // The stored count is written as it is, not records.size(), so a count that disagrees with the
    // records survives a round trip.
    out.WriteInt(doc.count);
    for (const auto& item : doc.records) {
        TItem blank;
        WriteItemRecord(out, item ? *item : blank);
    }
    out.WriteRaw(doc.trailing);
    if (out.Failed()) return -1;
    bytes = out.Take();
    return 0;
}

void ResetItems() {
    itemmap = std::make_shared<TItemMap>();
    ItemFile = std::make_shared<TITM_FILE>();
}
