#pragma once
// What follows a written commit of the preferences store. On the desktop the file system keeps the
// file by itself; in the browser the save folder is an IndexedDB mount (IDBFS) held in memory, which
// has to be copied out to IndexedDB after each commit (web/).
namespace eng {

void StoreCommitWritten();

}  // namespace eng
