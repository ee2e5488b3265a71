/*
 * Puts file access around the stream reading and writing that each kind of graphic supplies, and
 * passes change notices to whoever set OnChange.
 */
#include "TGraphic.h"

#include "exceptions.h"

#include <fstream>

namespace vcl {

void TGraphic::LoadFromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw EReadError("Impossible d'ouvrir le fichier « " + path + " »");
    LoadFromStream(file);
}

void TGraphic::SaveToFile(const std::string& path) const {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file)
        throw EWriteError("Impossible de créer le fichier « " + path + " »");
    SaveToStream(file);
    // Closing flushes what is still buffered, so a write that fails only then is caught by the
    // check below.
    file.close();
    if (!file)
        throw EWriteError("Impossible d'écrire le fichier « " + path + " »");
}

void TGraphic::Changed() {
    if (OnChange)
        OnChange(this);
}

} // namespace vcl
