// The document files join the program: the File menu's Open and Save As, the
// window layer's Save As for a closing window, the current file's stamp,
// and the last-used path of the settings file.
#pragma once

namespace zk {

void FilesInstall();

}  // namespace zk
