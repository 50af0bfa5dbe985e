#pragma once
// The one save document: read from the save file at start-up, completed from a template,
// held in memory for the whole run and written back whole after every change.
#include <memory>
#include <string>

#include <pugixml.hpp>

#include "framework/io/FolderLock.h"

namespace qw {

class QWUserData {
public:
    static constexpr const char* SAVE_FILE_NAME = "MurkwiggleSaveFile.xml";
    static constexpr const char* NEW_SAVE_TEXT = "<data></data>";
    // Held by the copy of the game that writes this folder's save (never the save itself).
    static constexpr const char* LOCK_FILE_NAME = "MurkwiggleSaveFile.xml.lock";

    // The first QWUserData constructed; a later one does not replace it. Not owning.
    static QWUserData* instance;

    // The document of `instance`; its first element is the root `data`. Callers change it in
    // place, then call saveData(). Throws std::logic_error when no QWUserData exists.
    static pugi::xml_document& getXml();
    // Writes the document of `instance` to the save file.
    static void saveData();
    // Takes the lock on LOCK_FILE_NAME in the working folder, or joins the one this process
    // holds: the application takes it before its window opens, and the save document loaded
    // later keeps that same lock. Throws std::runtime_error when another copy of the game holds
    // it; a lock that cannot be had comes back failed, for loadFile to report.
    static FolderLock::Result lockFolder();

    QWUserData();
    virtual ~QWUserData();
    QWUserData(const QWUserData&) = delete;
    QWUserData& operator=(const QWUserData&) = delete;

    // Merges the template's missing top-level elements into the document, then saves. With
    // reset, the loaded save is dropped first.
    virtual void checkData(const pugi::xml_document& templateDocument, bool reset = false);
    // Loads the save file; both arguments are accepted for the caller's sake and not used.
    virtual void load(const std::string& name, const std::string& path);
    // Prints the document compactly and replaces the save file; false when the write failed
    // (reported in a trace line), writing is blocked, or the text is past the bound the reader
    // takes (the old file is kept: the next start must be able to read what was written).
    virtual bool saveFile();
    // Takes the folder's lock (lockFolder), then reads the save file into the document, or starts
    // a new save. Throws std::runtime_error when another copy of the game holds the lock. A save
    // that does not parse, a FIFO, device or socket (or a link to one) in its place, or a file
    // past the XML bound is moved aside and a new one started; a file that cannot be read, or a
    // folder, is never overwritten, nor is anything when the lock cannot be had (a read-only
    // folder without a lock file in it).
    virtual void loadFile();

    pugi::xml_document& xml() { return _xml; }
    // True once a read error left the player's file unread: nothing is written over it.
    bool writeBlocked() const { return _writeBlocked; }
    // The compact form written to the file: no declaration, indentation or line breaks.
    std::string print() const;

private:
    void startNewSave();

    pugi::xml_document _xml;
    bool _writeBlocked = false;
    std::unique_ptr<FolderLock> _lock;  // from the first loadFile to the end of the run
};

}  // namespace qw
