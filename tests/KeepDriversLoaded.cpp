// Sanitizer builds only: libraries stay loaded until the process ends. A GL driver that is
// unloaded before LeakSanitizer reports leaves frames with no module name, so its own leaks could
// not be told apart from ours; loaded, they are named and tests/lsan.supp suppresses them by
// library. Calls from the drivers' loaders reach this definition before the C library's.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) {
    return 0;
}
#endif
