/*
 * Loads the save document, fills it up from a template and writes it back to disk. loadFile comes
 * first: it takes the folder's lock, reads the file and settles whether this run may write at all.
 * That decision lives in _writeBlocked, which is never cleared once set; saveFile then returns
 * false without touching the disk, while the game plays on with the document in memory. getXml and
 * saveData serve the first instance constructed.
 */
#include "framework/user/QWUserData.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

#include "framework/io/FileAccess.h"
#include "platform/RegularFile.h"
#include "platform/Trace.h"

namespace qw {

QWUserData* QWUserData::instance = nullptr;

namespace {
// A free name beside the save for a file that could not be parsed: "<save>.broken-<time>".
std::string asideName() {
    std::string base = std::string(QWUserData::SAVE_FILE_NAME) + ".broken-" + std::to_string(std::time(nullptr));
    std::string name = base;
    struct stat info {};
    // lstat looks at the name itself, so even a link with no target counts as taken. This matters
    // because a POSIX rename silently replaces an existing file. A second damaged save within the
    // same second gets "-1" added, the next one "-2".
    for (int n = 1; ::lstat(name.c_str(), &info) == 0; ++n) name = base + "-" + std::to_string(n);
    return name;
}
}  // namespace

pugi::xml_document& QWUserData::getXml() {
    if (instance == nullptr) throw std::logic_error("QWUserData: no save document exists");
    return instance->_xml;
}

void QWUserData::saveData() {
    if (instance == nullptr) throw std::logic_error("QWUserData: no save document exists");
    instance->saveFile();
}

QWUserData::QWUserData() {
    if (instance == nullptr) instance = this;
}

QWUserData::~QWUserData() {
    if (instance == this) instance = nullptr;
}

void QWUserData::load(const std::string&, const std::string&) {
    if (instance != nullptr) instance->loadFile();
}

void QWUserData::startNewSave() {
    _xml.reset();
    _xml.load_string(NEW_SAVE_TEXT);
}

FolderLock::Result QWUserData::lockFolder() {
    FolderLock::Result lock = FolderLock::take(LOCK_FILE_NAME);
    if (lock.status == FolderLock::Status::taken) {
        // With an error code, current_path gives an empty path on failure instead of throwing, so
        // the caller still gets the message about the other copy.
        std::error_code ignored;
        throw std::runtime_error("another copy of the game is running in " +
                                 std::filesystem::current_path(ignored).string() + " (it holds " + LOCK_FILE_NAME +
                                 "); close it, or start this one in another folder");
    }
    return lock;
}

void QWUserData::loadFile() {
    // A lock already held is kept when the file is loaded again. If locking fails, only writing is
    // blocked; the read below still goes ahead, so the player's progress is available.
    if (!_lock) {
        FolderLock::Result lock = lockFolder();
        if (lock.status == FolderLock::Status::failed) {
            platform::trace("Could not lock the save's folder (" + lock.error +
                            "); playing on without saving so no other copy's save is overwritten");
            _writeBlocked = true;
        }
        _lock = std::move(lock.lock);
    }
    FileAccess::ReadResult read = FileAccess::read("", SAVE_FILE_NAME, platform::RegularFile::MAX_XML_BYTES);
    if (read.status == FileAccess::ReadStatus::failed) {
        platform::trace("Could not read the save file (" + read.error +
                        "); playing on without saving so it is not overwritten");
        _writeBlocked = true;
        startNewSave();
        return;
    }
    // The file holds the last save that finished; temporaries beside it are ones that did not.
    if (!_writeBlocked) FileAccess::removeStaleTemporaries("", SAVE_FILE_NAME);
    if (read.status == FileAccess::ReadStatus::missing) {
        // When the lock could not be had, the new document stays in memory only, because saveFile
        // checks _writeBlocked itself.
        startNewSave();
        saveFile();
        return;
    }
    std::string why;
    bool notAFile = false;
    if (read.status == FileAccess::ReadStatus::refused) {
        // A FIFO, a device, a link to one, or a file no save could grow to: set aside like a
        // damaged save. Renaming moves only the name (a link stays a link, its target is never
        // opened), so nothing is lost; a folder is a read failure and is left where it is.
        why = read.error;
        struct stat info {};
        // stat follows links, so a link to an oversized regular file still counts as a file, while
        // a failed stat does not. The flag only chooses the wording of the trace lines; the
        // handling is the same.
        notAFile = ::stat(SAVE_FILE_NAME, &info) != 0 || !S_ISREG(info.st_mode);
    } else {
        pugi::xml_parse_result parsed = _xml.load_buffer(read.text.data(), read.text.size());
        pugi::xml_node root = _xml.first_child();
        // Well-formed XML is not enough, since callers reach everything through the first element
        // and expect it to be the root. A file holding just <save/> parses but is treated as
        // damaged.
        if (parsed && root.type() == pugi::node_element && std::strcmp(root.name(), "data") == 0) return;
        why = parsed ? std::string("no root element named data") : std::string(parsed.description());
    }
    const std::string what = notAFile ? std::string("Not a save file at the save's place (") + why + ")"
                                      : std::string("The save file is damaged (") + why + ")";
    // Moving the file would also change the folder, so while writing is blocked it keeps its name
    // and only the trace tells of it.
    if (_writeBlocked) {
        platform::trace(what + "; left where it is, starting a new save that is not written");
        startNewSave();
        return;
    }
    std::string aside = asideName();
    // The move must succeed before anything is saved, because the new save goes to the same name
    // and would replace the player's damaged file.
    if (std::rename(SAVE_FILE_NAME, aside.c_str()) != 0) {
        platform::trace(what + " and could not be moved aside: " + std::strerror(errno) +
                        "; playing on without saving so it is not overwritten");
        _writeBlocked = true;
        startNewSave();
        return;
    }
    platform::trace(what + (notAFile ? "; moved to " : "; kept as ") + aside + ", starting a new save");
    // The failed parse may have left a partial tree in the document; it has to be replaced before
    // the save that follows.
    startNewSave();
    saveFile();
}

std::string QWUserData::print() const {
    std::ostringstream out;
    _xml.save(out, "", pugi::format_raw | pugi::format_no_declaration);
    return out.str();
}

bool QWUserData::saveFile() {
    if (_writeBlocked) return false;
    const std::string text = print();
    if (text.size() > platform::RegularFile::MAX_XML_BYTES) {
        platform::trace(std::string("Could not save ") + SAVE_FILE_NAME + ": it would be too large (" +
                        std::to_string(text.size()) + " bytes, at most " +
                        std::to_string(platform::RegularFile::MAX_XML_BYTES) + "); the file keeps the last save");
        return false;
    }
    return FileAccess::saveAFile("", SAVE_FILE_NAME, text);
}

void QWUserData::checkData(const pugi::xml_document& templateDocument, bool reset) {
    if (reset) startNewSave();
    pugi::xml_node target = _xml.first_child();
    // A document with no root at all takes a full copy of the template, root included.
    if (!target) {
        _xml.reset(templateDocument);
    } else {
        pugi::xml_node source = templateDocument.first_child();
        for (pugi::xml_node child = source.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            // Only names directly under the root are compared. If the save has levels but no
            // options, options is copied with all its contents; if it has an options element that
            // lacks one entry, the element counts as present and the entry is not added.
            if (target.child(child.name())) continue;
            target.append_copy(child);
        }
    }
    if (instance != nullptr) instance->saveFile();
}

}  // namespace qw
