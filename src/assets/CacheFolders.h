#pragma once
#include <string>
#include <vector>

// Folder operations below the bundle cache folder, for the local bundle folder it holds.
namespace CacheFolders {

// The engine's bundle cache folder: one sub-folder per cached bundle version.
std::string Root();

// Names of the immediate sub-folders of dir (real folders, not links), oldest last write first;
// none when dir does not exist.
std::vector<std::string> SubfoldersByAge(const std::string &dir);

// Deletes dir/name with everything in it, only when name is one plain path part and dir/name is a
// real folder directly inside the real dir (links are neither followed nor deleted through).
bool DeleteChild(const std::string &dir, const std::string &name);

} // namespace CacheFolders
