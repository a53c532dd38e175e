/*
 * Reads and writes dialog pages in a fixed binary layout: ReadPage and WritePage walk the fields
 * of TDIF_File in one identical order and with the same integer widths. ReadDifBytes is the
 * checking reader used by LoadDifFile and by the folder check; it rejects empty, short or
 * unknown-type input and then reduces resource names and links. ReadDifDocument and
 * WriteDifDocument keep bytes after the page, or the whole input when no complete page fits, in
 * trailing, which is appended after the page on writing. LoadDifFile restricts lookups to the
 * dialog folder and passes each resolved path to NoteResource.
 */
#include "DifFile.h"

#include "ByteReader.h"
#include "ByteWriter.h"
#include "ContentLog.h"
#include "ResourceName.h"
#include "Loaders.h"
#include "platform/Store.h"

#include <fstream>

namespace {

// Reads without stopping on short input; callers must test in.Overrun() before trusting any field.
// Order: speaker lines, the four selections, BLOCKS condition blocks, page header, requirement
// slots, sale slots, rewards.
void ReadPage(TByteReader& in, TDIF_File& p) {
    for (auto& line : p.Speakers_Lines) line = in.ReadString();
    // Indexes 0 to 3 reach Selection1 to Selection4, three strings each.
    for (int i = 0; i < 4; ++i) {
        for (auto& s : p.Selection(i)) s = in.ReadString();
    }
    for (int b = 0; b < TDIF_File::BLOCKS; ++b) {
        p.ifmoney[b] = in.ReadInt();
        for (int k = 0; k < TDIF_File::BLOCK_SLOTS; ++k) {
            p.ifskill[b][k] = in.ReadString();
            p.ifskillamount[b][k] = in.ReadShort();
            p.ifitem[b][k] = in.ReadString();
            p.ifitemamount[b][k] = in.ReadShort();
            p.ifitemtype[b][k] = in.ReadShort();
        }
        for (auto& stat : p.ifstat[b]) stat = in.ReadInt();
        p.iflink[b] = in.ReadString();
        p.elselink[b] = in.ReadString();
    }
    p.Speaker_addy = in.ReadString();
    p.supportgraphic_addy = in.ReadString();
    p.pagetype = in.ReadShort();
    p.requirementmoney = in.ReadInt();
    p.reqTOD = in.ReadShort();
    p.reqDOWI = in.ReadShort();
    p.reqDOW = in.ReadShort();
    p.reqMOY = in.ReadShort();
    p.reqYOGI = in.ReadShort();
    for (int i = 0; i < TDIF_File::SLOTS; ++i) {
        p.requirementitem[i] = in.ReadString();
        p.requirementitemtype[i] = in.ReadShort();
        p.requirementitembonus[i] = in.ReadInt();
        p.requirementskill[i] = in.ReadString();
        p.requirementskillbonus[i] = in.ReadInt();
        p.requirementstats[i] = in.ReadInt();
    }
    for (int i = 0; i < TDIF_File::SALE_SLOTS; ++i) {
        p.saleitem[i] = in.ReadString();
        p.saleitemtype[i] = in.ReadShort();
        p.saleitemvalue[i] = in.ReadInt();
    }
    p.rewardmoney = in.ReadInt();
    for (int i = 0; i < TDIF_File::SLOTS; ++i) {
        p.rewarditem[i] = in.ReadString();
        p.rewarditemType[i] = in.ReadShort();
        p.rewarditembonus[i] = in.ReadInt();
        p.rewardskill[i] = in.ReadString();
        p.rewardskillbonus[i] = in.ReadInt();
        p.rewardstats[i] = in.ReadInt();
    }
}

// Must match ReadPage field for field and width for width (string, short or int); a change to one
// without the other makes saved pages read back shifted.
void WritePage(TByteWriter& out, const TDIF_File& p) {
    for (const auto& line : p.Speakers_Lines) out.WriteString(line);
    for (int i = 0; i < 4; ++i) {
        for (const auto& s : p.Selection(i)) out.WriteString(s);
    }
    for (int b = 0; b < TDIF_File::BLOCKS; ++b) {
        out.WriteInt(p.ifmoney[b]);
        for (int k = 0; k < TDIF_File::BLOCK_SLOTS; ++k) {
            out.WriteString(p.ifskill[b][k]);
            out.WriteShort(p.ifskillamount[b][k]);
            out.WriteString(p.ifitem[b][k]);
            out.WriteShort(p.ifitemamount[b][k]);
            out.WriteShort(p.ifitemtype[b][k]);
        }
        for (int32_t stat : p.ifstat[b]) out.WriteInt(stat);
        out.WriteString(p.iflink[b]);
        out.WriteString(p.elselink[b]);
    }
    out.WriteString(p.Speaker_addy);
    out.WriteString(p.supportgraphic_addy);
    out.WriteShort(p.pagetype);
    out.WriteInt(p.requirementmoney);
    out.WriteShort(p.reqTOD);
    out.WriteShort(p.reqDOWI);
    out.WriteShort(p.reqDOW);
    out.WriteShort(p.reqMOY);
    out.WriteShort(p.reqYOGI);
    for (int i = 0; i < TDIF_File::SLOTS; ++i) {
        out.WriteString(p.requirementitem[i]);
        out.WriteShort(p.requirementitemtype[i]);
        out.WriteInt(p.requirementitembonus[i]);
        out.WriteString(p.requirementskill[i]);
        out.WriteInt(p.requirementskillbonus[i]);
        out.WriteInt(p.requirementstats[i]);
    }
    for (int i = 0; i < TDIF_File::SALE_SLOTS; ++i) {
        out.WriteString(p.saleitem[i]);
        out.WriteShort(p.saleitemtype[i]);
        out.WriteInt(p.saleitemvalue[i]);
    }
    out.WriteInt(p.rewardmoney);
    for (int i = 0; i < TDIF_File::SLOTS; ++i) {
        out.WriteString(p.rewarditem[i]);
        out.WriteShort(p.rewarditemType[i]);
        out.WriteInt(p.rewarditembonus[i]);
        out.WriteString(p.rewardskill[i]);
        out.WriteInt(p.rewardskillbonus[i]);
        out.WriteInt(p.rewardstats[i]);
    }
}

} // namespace

// Any index other than 0, 1 or 2 gives Selection4, negatives included, so a loop over 0..3 visits
// each of the four once.
std::array<std::string, 3>& TDIF_File::Selection(int i) {
    switch (i) {
    case 0:
        return Selection1;
    case 1:
        return Selection2;
    case 2:
        return Selection3;
    default:
        return Selection4;
    }
}

// Reuses the non-const switch to pick the member and hands it back as const.
const std::array<std::string, 3>& TDIF_File::Selection(int i) const {
    return const_cast<TDIF_File*>(this)->Selection(i);
}

std::shared_ptr<TDIF_File> TDIF_File::CreateNewFile() {
    return std::make_shared<TDIF_File>();
}

// Only TResourceName::FilePart(name) is looked up, always under DIF_FOLDER. Returns none when that
// part is not a safe file name, the store has no such file, or ReadDifBytes rejects the bytes,
// each case logged.
std::shared_ptr<TDIF_File> TDIF_File::LoadDifFile(const std::string& name) {
    const std::string file = TResourceName::FilePart(name);
    const std::string addy = DIF_FOLDER + file;
    ContentLog.Write(addy);
    std::string bytes;
    // A link is content: a name that is no single file of the folder is
    // treated as a page that is not there.
    if (TResourceName::IsSafeFileName(file)) NoteResource(addy);
    if (!TResourceName::IsSafeFileName(file) || !platform::StoreRead(addy, bytes)) {
        ContentLog.Write("It... looks like " + addy + " wasn't found. Oh dear.");
        return nullptr;
    }
    std::string problem;
    auto page = ReadDifBytes(bytes, &problem);
    if (!page) {
        ContentLog.Write(addy + " cannot be read: " + problem);
        return nullptr;
    }
    // ReadDifBytes leaves dif_addy unset; only this loader records where the page came from.
    page->dif_addy = addy;
    return page;
}

// Every failure, in encoding, opening, writing or flushing, gives the same message, sets error
// when given, and returns -1.
int TDIF_File::SaveDifFile(const std::string& path, std::string* error) const {
    std::string bytes;
    const int status = WriteDifBytes(*this, bytes);
    std::ofstream out;
    // The file is opened only after encoding succeeded, so a page that cannot be encoded leaves an
    // existing file untouched.
    if (status == 0) out.open(path, std::ios::binary | std::ios::trunc);
    if (status != 0 || !out || !out.write(bytes.data(), std::streamsize(bytes.size())) ||
        !out.flush()) {
        if (error) *error = "Failed to create new Dif file.";
        ContentLog.Write("Failed to create new Dif file.");
        return -1;
    }
    return 0;
}

// The page is parsed first so the reader can report an overrun. Checks run in order: empty input
// also overruns but is reported as "the file is empty"; a pagetype above FINAL is rejected only
// once all bytes were there.
std::shared_ptr<TDIF_File> ReadDifBytes(const std::string& bytes, std::string* problem) {
    auto page = TDIF_File::CreateNewFile();
    TByteReader in(bytes);
    ReadPage(in, *page);
    std::string why;
    if (bytes.empty()) {
        why = "the file is empty";
    } else if (in.Overrun()) {
        why = "the file ends inside the page (" + std::to_string(bytes.size()) + " bytes)";
    } else if (page->pagetype > TDIF_File::FINAL) {
        why = "unknown page type " + std::to_string(page->pagetype);
    }
    if (!why.empty()) {
        if (problem) *problem = why;
        return nullptr;
    }
    // Reductions happen only after the checks pass; of each selection only the first string is
    // reduced, the other two stay as read.
    page->Speaker_addy = TResourceName::BareName(page->Speaker_addy);
    page->supportgraphic_addy = TResourceName::BareName(page->supportgraphic_addy);
    for (auto& link : page->iflink) link = TResourceName::FilePart(link);
    for (auto& link : page->elselink) link = TResourceName::FilePart(link);
    for (int i = 0; i < 4; ++i) {
        auto& option = page->Selection(i);
        option[0] = TResourceName::FilePart(option[0]);
    }
    return page;
}

// On failure bytes is left as it was.
int WriteDifBytes(const TDIF_File& page, std::string& bytes) {
    TByteWriter out;
    WritePage(out, page);
    if (out.Failed()) return -1;
    bytes = out.Take();
    return 0;
}

// Always returns 0. The document is reset first; on a short input page stays null and all of bytes
// goes to trailing. None of ReadDifBytes's checks or name reductions apply here, so names stay as
// stored.
int ReadDifDocument(const std::string& bytes, TDifDocument& doc) {
    doc = TDifDocument();
    TByteReader in(bytes);
    auto page = TDIF_File::CreateNewFile();
    ReadPage(in, *page);
    if (in.Overrun()) {
        doc.trailing = bytes;
        return 0;
    }
    doc.page = page;
    doc.trailing = in.Rest();
    return 0;
}

// A null page writes only trailing, so a document read from a short input is written back as those
// same bytes.
int WriteDifDocument(const TDifDocument& doc, std::string& bytes) {
    TByteWriter out;
    if (doc.page) WritePage(out, *doc.page);
    out.WriteRaw(doc.trailing);
    if (out.Failed()) return -1;
    bytes = out.Take();
    return 0;
}
