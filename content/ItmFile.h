#pragma once

#include "Item.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

using TItemMap = std::map<std::string, std::shared_ptr<TItem>>;

// Bias constants of the item file: a stored value is the true value plus
// the constant (wrapping as unsigned).
constexpr int32_t ITM_VALUE_BIAS = 0x1A2B;
constexpr int32_t ITM_MAXCOUNT_BIAS = 0x0C35;
constexpr int32_t ITM_STAT_BIAS = 0x2710;

// The item file of the game in the resource store.
inline const std::string ITM_FILE_PATH = "incbin::Data/itm files/pelmora07.itm";

// Records are counted in 16 bits: a file holds at most this many.
constexpr int32_t ITM_MAX_RECORDS = 65535;

// An item file exactly as stored, for the pack tool: the declared count, the
// complete records in file order (repeated names kept, names not reduced)
// and whatever bytes follow the last complete record. Writing it back gives
// the same bytes.
struct TItmDocument {
    // False for a file too short to hold the count (its bytes are then all
    // in trailing).
    bool hasCount = true;
    int32_t count = 0;
    std::vector<std::shared_ptr<TItem>> records;
    std::string trailing;
};

// The item file loader: the counters of the last load and the path to load.
class TITM_FILE {
public:
    int32_t total_items = 0;
    int32_t total_questitems = 0;
    int32_t total_equipitems = 0;
    int32_t total_consumeitems = 0;
    int32_t total_miscitems = 0;
    std::string itm_addy;

    // Reads the item file's bytes into map, counting records and types.
    // Returns 0, or -1 (map untouched, counters 0, the reason in the
    // content log) when the file is too short for its record count, the
    // count is below 0 or above 65,535, or the file ends inside a record.
    int ReadItmBytes(const std::string& bytes, TItemMap& map);
    // Loads itm_addy from the resource store into a new global itemmap. A
    // missing, empty or truncated file or an impossible record count is
    // fatal: "Error loading file " + itm_addy. Returns 0 or -1.
    int LoadItmFile();
    // Writes the global itemmap to a host file (path, when not empty,
    // becomes itm_addy). Returns 0, or -1 with error set to "Failed to
    // create '.itm' file." when the file cannot be written.
    int SaveItmFile(const std::string& path, std::string* error = nullptr);
};

// The bytes of an item file holding every record of map in key order; the
// count written is the number of records written. -1 when a text is too
// long for the format.
int WriteItmBytes(const TItemMap& map, std::string& bytes);

// The exact form of an item file (see TItmDocument). Any bytes are
// accepted; returns 0.
int ReadItmDocument(const std::string& bytes, TItmDocument& doc);
// -1 when a text is too long for the format.
int WriteItmDocument(const TItmDocument& doc, std::string& bytes);

// The item definitions by name, and the loader.
extern std::shared_ptr<TItemMap> itemmap;
extern std::shared_ptr<TITM_FILE> ItemFile;

// Empties itemmap and makes a fresh loader.
void ResetItems();
