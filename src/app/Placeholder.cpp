// Replaced by the application shell.
namespace zel { int placeholder() { return 0; } }
