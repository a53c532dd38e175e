#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

// One dialog page: lines of speech, up to four answer options, four
// conditional jumps, entry requirements, goods for sale and rewards. Each
// page is one file of "Data/dif files/".
class TDIF_File {
public:
    static constexpr int BLOCKS = 4;
    static constexpr int BLOCK_SLOTS = 5;
    static constexpr int LINES = 27;
    static constexpr int SLOTS = 10;
    static constexpr int SALE_SLOTS = 5;

    // Page types: an ordinary page, the entry page of a conversation (the
    // kind a directory lists), and the page that ends it.
    static constexpr int ORDINARY = 0;
    static constexpr int ENTRY = 1;
    static constexpr int FINAL = 2;

    uint16_t pagetype = 0;
    std::array<int32_t, BLOCKS> ifmoney{};
    std::array<std::array<std::string, BLOCK_SLOTS>, BLOCKS> ifskill;
    std::array<std::array<uint16_t, BLOCK_SLOTS>, BLOCKS> ifskillamount{};
    std::array<std::array<std::string, BLOCK_SLOTS>, BLOCKS> ifitem;
    std::array<std::array<uint16_t, BLOCK_SLOTS>, BLOCKS> ifitemamount{};
    std::array<std::array<uint16_t, BLOCK_SLOTS>, BLOCKS> ifitemtype{};
    std::array<std::array<int32_t, 10>, BLOCKS> ifstat{};
    std::array<std::string, BLOCKS> iflink;
    std::array<std::string, BLOCKS> elselink;
    int32_t requirementmoney = 0;
    std::array<std::string, SLOTS> requirementitem;
    std::array<uint16_t, SLOTS> requirementitemtype{};
    std::array<int32_t, SLOTS> requirementitembonus{};
    std::array<std::string, SLOTS> requirementskill;
    std::array<int32_t, SLOTS> requirementskillbonus{};
    std::array<int32_t, 10> requirementstats{};
    uint16_t reqTOD = 0;
    uint16_t reqDOW = 0;
    uint16_t reqDOWI = 0;
    uint16_t reqMOY = 0;
    uint16_t reqYOGI = 0;
    std::array<std::string, SALE_SLOTS> saleitem;
    std::array<uint16_t, SALE_SLOTS> saleitemtype{};
    std::array<int32_t, SALE_SLOTS> saleitemvalue{};
    std::array<std::string, SLOTS> rewarditem;
    std::array<uint16_t, SLOTS> rewarditemType{};
    std::array<int32_t, SLOTS> rewarditembonus{};
    std::array<std::string, SLOTS> rewardskill;
    std::array<int32_t, SLOTS> rewardskillbonus{};
    int32_t rewardmoney = 0;
    std::array<int32_t, 10> rewardstats{};
    std::array<std::string, LINES> Speakers_Lines;
    // Answer options: [0] first text line, [1] second text line, [2] the
    // page the option leads to.
    std::array<std::string, 3> Selection1;
    std::array<std::string, 3> Selection2;
    std::array<std::string, 3> Selection3;
    std::array<std::string, 3> Selection4;
    std::string Speaker_addy;
    std::string supportgraphic_addy;
    std::string dif_addy;
    std::string crossfadeaddy;

    // Option 1 to 4 by number (0 to 3).
    std::array<std::string, 3>& Selection(int i);
    const std::array<std::string, 3>& Selection(int i) const;

    // A new page with the defaults.
    static std::shared_ptr<TDIF_File> CreateNewFile();
    // Loads the page named by the file part of name (the extension is kept)
    // from "incbin::Data/dif files/". None, after a line in the debug log,
    // when it is not there or its bytes are no page (ReadDifBytes).
    static std::shared_ptr<TDIF_File> LoadDifFile(const std::string& name);
    // Writes the page to a host file. Returns 0, or -1 with error "Failed to
    // create new Dif file.".
    int SaveDifFile(const std::string& path, std::string* error = nullptr) const;
};

// The folder of the dialog pages in the resource store.
inline const std::string DIF_FOLDER = "incbin::Data/dif files/";

// A page from a page file's bytes, with the name reductions of loading:
// speaker and support pictures to bare names, links and the first text line
// of each option to what follows the last folder separator. Bytes after the
// layout are ignored. Bytes that are no page (empty, ending inside the
// layout, as a cut or random file does, or of a page type other than the
// three) give none, with the reason in problem when it is given.
std::shared_ptr<TDIF_File> ReadDifBytes(const std::string& bytes, std::string* problem = nullptr);
// The bytes of a page file. -1 when a text is too long for the format.
int WriteDifBytes(const TDIF_File& page, std::string& bytes);

// A page file exactly as stored, for the pack tool: the page without name
// reductions and the bytes after its layout. A file too short for the whole
// layout has no page and keeps all its bytes in trailing.
struct TDifDocument {
    std::shared_ptr<TDIF_File> page;
    std::string trailing;
};
int ReadDifDocument(const std::string& bytes, TDifDocument& doc);
int WriteDifDocument(const TDifDocument& doc, std::string& bytes);
