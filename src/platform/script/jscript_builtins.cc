#include "platform/script/jscript_builtins.h"

#include "platform/script/jscript_errors.h"

namespace vantry::script {

void DefineBuiltin(duk_context* ctx, duk_idx_t object, const char* name, duk_c_function function,
                   duk_idx_t nargs, duk_int_t magic) {
  object = duk_normalize_index(ctx, object);
  duk_push_string(ctx, name);
  duk_push_c_function(ctx, function, nargs);
  duk_set_magic(ctx, -1, magic);
  duk_def_prop(ctx, object,
               DUK_DEFPROP_HAVE_VALUE | DUK_DEFPROP_HAVE_WRITABLE | DUK_DEFPROP_WRITABLE |
                   DUK_DEFPROP_HAVE_ENUMERABLE | DUK_DEFPROP_HAVE_CONFIGURABLE |
                   DUK_DEFPROP_CONFIGURABLE);
}

void KeepBuiltin(duk_context* ctx, const char* group, const char* name) {
  duk_push_heap_stash(ctx);
  if (!duk_get_prop_string(ctx, -1, group)) {
    duk_pop(ctx);
    duk_push_bare_object(ctx);
    duk_dup_top(ctx);
    duk_put_prop_string(ctx, -3, group);
  }
  duk_pull(ctx, -3);  // the value, above the stash and the group
  duk_put_prop_string(ctx, -2, name);
  duk_pop_2(ctx);
}

void PushKeptBuiltin(duk_context* ctx, const char* group, const char* name) {
  duk_push_heap_stash(ctx);
  duk_get_prop_string(ctx, -1, group);
  duk_get_prop_string(ctx, -1, name);
  duk_remove(ctx, -2);
  duk_remove(ctx, -2);
}

bool IsInstanceOf(duk_context* ctx, duk_idx_t index) {
  index = duk_normalize_index(ctx, index);
  const bool instance = duk_is_object(ctx, index) && duk_instanceof(ctx, index, -1) != 0;
  duk_pop(ctx);
  return instance;
}

void InstallJScriptBuiltins(duk_context* ctx) {
  InstallJScriptErrors(ctx);
  InstallJScriptDates(ctx);
  InstallJScriptText(ctx);
  InstallJScriptHost(ctx);
}

}  // namespace vantry::script
