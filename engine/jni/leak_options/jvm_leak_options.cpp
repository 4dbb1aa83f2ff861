// Leak-checker settings of the programs that run the embedded VM under the
// sanitizers (linked into those programs only).
//
// The checker's scan of thread-local storage faults on the VM's threads
// (their guard pages: "Tracer caught signal 11"), so it is skipped, as the
// drawing tests do. Without that scan, what libraries hold only from
// thread-local storage looks leaked; the VM keeps its start-up allocations
// for the life of the process (a VM cannot be unloaded), and so does the
// loader for libjvm. None of that is ours to free.
extern "C" const char* __lsan_default_options() { return "use_tls=0"; }

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libjvm.so\n"
         "leak:libjava.so\n"
         "leak:libjli.so\n"
         "leak:libzip.so\n"
         "leak:libnio.so\n"
         "leak:libnet.so\n"
         "leak:libcrypto.so\n"
         "leak:libglib-2.0.so\n"
         "leak:libSDL2-2.0.so\n"
         "leak:libdbus-1.so\n"
         "leak:libpulse.so\n"
         "leak:swrast_dri.so\n"
         "leak:add_to_global_resize\n"
         "leak:_dl_map_object_deps\n"
         "leak:dl_open_worker\n"
         "leak:_dlerror_run\n"
         "leak:_dl_exception_create\n";
}
