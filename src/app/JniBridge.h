#pragma once
// The JNI side of the bridge (built when a JDK is present): the natives of
// org.zelzorv.Ostrevalin and the calls into org.zelzorv.ZelZorvActivity.
namespace zel {

// Calls a static void method of the activity class without arguments. False when the
// library was not loaded by a JVM or the method does not exist (the pending Java exception
// is cleared and the error line written).
bool callActivityStatic(const char* name, const char* sig);

}  // namespace zel
