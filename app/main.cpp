#include "app/program.h"
#include "client/resource_catalogue.h"
#include "platform/thread_handover.h"

int main(int argc, char** argv) {
    // The cached catalogues are read and parsed on a worker thread while the window is being
    // built: the resource tree, filled once the window has painted, then finds them parsed and
    // the window does not stop to parse them. The pool waits for the work before the process
    // ends.
    handover::StartOnPool([] {
        for (int kind : {resource::kAtlases, resource::kDocuments, resource::kPrograms})
            resource::LoadCatalogue(resource::CatalogueFile(kind));
    });
    return StartProgram(argc, argv);
}
