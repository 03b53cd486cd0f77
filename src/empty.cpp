// Stands in for an area that has no sources of its own yet.
namespace mirelto {}
