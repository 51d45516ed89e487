// fontconfig, loaded by the toolkit, keeps a cache that the leak checker of a sanitizer
// build would report at exit; it is not this program's memory.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
