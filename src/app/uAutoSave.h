#pragma once
// Auto-save sessions: copies of the modified open maps in a folder of the running instance, so
// that work survives a crash, and the search, recovery and purge of the folders of runs that did
// not end normally.
//
// Layout under the root (the folder "autosave" beside the settings file):
//   s<pid>_<yyyymmddhhnnss>[_<i>]/      one folder per running instance
//     lock                              held with flock(LOCK_EX) for the session's life
//     m<n>_<safe title>.velm            a complete map file
//     m<n>_<safe title>.velm.tmp        the copy while it is written
//     m<n>_<safe title>.velm.info       "name=", "orig=" (the absolute path) and, for a saved
//                                       map, "origage=" and "origstamp=" lines
// A folder is abandoned when its lock can be taken: a crashed run's lock went with its process.
// Folders whose lock is held belong to running instances and are never touched.
//
// Everything runs on the GUI thread. Auto-saving is silent: a copy that cannot be written is
// retried at the next pass and the previous copy stays.
#include "model/uClock.h"
#include "model/uFileStamp.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TMapDoc;

struct TAutoSaveItem {
    TMapDoc* Doc = nullptr; // not owned; never read through once the map may be gone
    int64_t Serial = 0;     // with Doc, tells a map from a new one at a freed one's address
    std::string Path;       // the copy's full path
    int32_t ChangeCounter = 0;
};

// One copy of an abandoned session.
struct TAutoSaveInfo {
    std::string path;         // the copy
    std::string name;         // the map's title
    std::string orig;         // the map's own file; empty for a map never saved
    TDateTimeParts saved;     // the copy's last write, local time
    bool origChanged = false; // the map's own file changed after the copy was made
    // What the map knew of its own file when the copy was made ("origstamp="); empty from an
    // older info file, which knows the file only by its two-second stamp.
    TFileStamp origStamp;
    int64_t savedNs = 0; // the copy's last write, to tell the newest of several copies of one file
    // The own file's disk did not answer the search in time (a file server that stopped): whether
    // the file changed is not known now.
    bool origOutOfReach = false;
};
using TAutoSaveInfos = std::vector<TAutoSaveInfo>;

class TAutoSaveSession {
public:
    // Keeps root (a trailing separator added); creates nothing yet.
    explicit TAutoSaveSession(const std::string& root);
    // A normal end: releases the lock and deletes the folder with the session's files.
    ~TAutoSaveSession();
    TAutoSaveSession(const TAutoSaveSession&) = delete;
    TAutoSaveSession& operator=(const TAutoSaveSession&) = delete;

    // Releases the lock and forgets the folder and entries without deleting anything: the folder
    // then looks like a crashed run's.
    void Detach();

    std::string root;
    std::string folder; // with a trailing separator; empty until created
    int lock = -1;      // the open lock file's descriptor
    std::vector<TAutoSaveItem> items;
    int32_t counter = 0; // the n of the last copy name handed out
};

// The abandoned sessions one recovery takes copies from, locked as a running instance locks its
// own: while held, no other instance lists, recovers or purges them, so a copy opens in one
// window only. This instance's listing still shows them, as before the claim; its purges leave
// them alone. Dropping the claims lets the sessions go as they are.
class TAutoSaveClaims {
public:
    TAutoSaveClaims() = default;
    ~TAutoSaveClaims();
    TAutoSaveClaims(const TAutoSaveClaims&) = delete;
    TAutoSaveClaims& operator=(const TAutoSaveClaims&) = delete;

    // Takes the session of a listed copy; false when the copy is no longer there to take: another
    // instance holds its session now, or the copy is gone (another instance recovered or
    // discarded it since the list was made).
    bool Claim(const TAutoSaveInfo& info);
    // Deletes the claimed session folders, still holding them, and lets them go.
    void DeleteAll();

private:
    struct TClaim {
        std::string Folder; // with a trailing separator
        int Lock = -1;
    };
    std::vector<TClaim> Claims;
};

// The folder of the settings file + "autosave" + separator.
std::string AutoSaveRoot(const std::string& settingsFile);
// The title as a file-name part: trimmed; control characters and " * / : < > ? \ | as "_"; at
// most 60 bytes, never splitting a UTF-8 character; "terkep" when nothing is left.
std::string AutoSaveSafeName(const std::string& title);
// Makes sure the session folder exists and is locked.
bool CreateAutoSaveSession(TAutoSaveSession& session);
// Writes the map's copy when it changed since its last copy; true when one was written. The
// map's file name and modified flag stay as the user sees them.
bool AutoSaveMap(TAutoSaveSession& session, TMapDoc& doc);
// The copy's path of a map; empty when it has none.
void GetAutoSaveFile(const TAutoSaveSession& session, std::string& path, const TMapDoc* doc);
// Deletes a map's copy and info file and drops its entry; doc must still be alive.
void ForgetAutoSave(TAutoSaveSession& session, const TMapDoc* doc);
// Deletes the copies of every map not in docs (the live maps to keep).
void PruneAutoSaves(TAutoSaveSession& session, const std::vector<TMapDoc*>& docs);
// Whether another open of the folder's lock file holds the lock (a missing lock file is free; one
// that cannot be opened counts as held, so it is left alone).
bool IsAutoSaveSessionLocked(const std::string& folder);
// The copies of abandoned sessions under root (those this instance claimed among them), other
// than ownFolder; interrupted writes are repaired first (a complete ".tmp" replaces its copy, a
// truncated one is deleted).
void FindOrphanAutoSaves(TAutoSaveInfos& infos, const std::string& root, const std::string& ownFolder);
// The map read from a copy, titled and named from its info and marked modified; it knows its own
// file as the copy's map knew it, so that its save asks when another program changed the file
// since. nullptr when the copy cannot be read.
std::unique_ptr<TMapDoc> CreateDocFromAutoSave(const TAutoSaveInfo& info);
// Deletes abandoned session folders other than ownFolder; with onlyEmpty only those without a
// copy. Only the session's own files go: a folder holding anything else stays.
void PurgeAutoSaveSessions(const std::string& root, const std::string& ownFolder, bool onlyEmpty);
// Deletes the abandoned session folders that hold the listed copies (not ownFolder, lock free),
// so that a session abandoned after the listing is never deleted unseen.
void PurgeListedAutoSaveSessions(const TAutoSaveInfos& infos, const std::string& ownFolder);
// The packed DOS date and time (local, two-second steps) of a file's last write, as the info
// files store it; false for a missing file or a folder.
bool FileDosStamp(const std::string& fileName, int32_t& stamp);
