#include "screens/stockreorder/ReorderDocuments.h"

namespace qz {

ReorderDocuments::ReorderDocuments(DocumentViews views, CreationOptions options)
    : views_(views), options_(std::move(options)) {}

CreationResult ReorderDocuments::CreateDocuments(std::vector<ReorderRow>&,
                                                 const CreationCallbacks&) {
    return {};
}

}  // namespace qz
