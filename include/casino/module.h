/* The casino module's C API: the one way a host app embeds it. Every call comes from one thread;
 * one module exists per process. Text crosses as UTF-8 JSON. */
#ifndef CASINO_MODULE_H
#define CASINO_MODULE_H

#ifdef __cplusplus
extern "C" {
#endif

typedef struct cm_module cm_module;
typedef void (*cm_outbound_fn)(void *user, const char *json); /* every message to the host */
typedef int (*cm_autorotate_fn)(void *user);                  /* non-zero: system auto-rotation on */

typedef struct cm_config {
    const char *content_dir; /* scenes, built-in resources, local bundles */
    const char *data_dir;    /* settings store, bundle cache, persistent data */
    cm_outbound_fn outbound;
    void *outbound_user;
    cm_autorotate_fn autorotate;
    void *autorotate_user;
    const char *locale; /* device locale, e.g. "es_MX" or "pt-BR"; NULL: the system's (LC_ALL, LC_MESSAGES, LANG) */
} cm_config;

/* Loads the first scene; NULL with a logged reason. */
cm_module *cm_create(const cm_config *config);
/* One host message, handled before the call returns. */
void cm_message_from_native(cm_module *m, const char *json);
/* One frame of that many real seconds. */
void cm_tick(cm_module *m, double seconds);
/* Frees the module. Called from the outbound callback (inside any call of this API), it takes effect
 * when the outermost call returns; the module ignores every call in between. */
void cm_destroy(cm_module *m);

/* A touch or pointer on the screen, at x, y pixels from the top-left corner. The UI handles it
 * before the call returns; a bad phase or a non-finite coordinate is logged and dropped. */
enum { CM_POINTER_DOWN = 0, CM_POINTER_MOVE = 1, CM_POINTER_UP = 2 };
void cm_pointer(cm_module *m, int pointer_id, int phase, double x, double y);

/* The device screen as the host sees it: its size in pixels and how the device is held. Sizes
 * outside 1..32768 and unknown orientations are logged and dropped. */
enum {
    CM_DEVICE_UNKNOWN = 0, CM_DEVICE_PORTRAIT = 1, CM_DEVICE_PORTRAIT_UPSIDE_DOWN = 2, CM_DEVICE_LANDSCAPE_LEFT = 3,
    CM_DEVICE_LANDSCAPE_RIGHT = 4, CM_DEVICE_FACE_UP = 5, CM_DEVICE_FACE_DOWN = 6
};
void cm_screen(cm_module *m, int width, int height, int device_orientation);

/* The screen rectangle of the active object at a hierarchy path of the loaded scenes, such as
 * "Canvas/Footer/SpinButton" (an instantiated template is reached through its object's name): x, y
 * of its top-left corner in pixels from the screen's top-left, w, h its size in pixels (the bounds of
 * a rotated object). A host or a test taps a control at the rectangle's centre with cm_pointer.
 * Returns 0 on success; non-zero, writing nothing, when an argument is null, the path does not
 * resolve or the object is inactive. */
int cm_object_rect(cm_module *m, const char *path, double *x, double *y, double *w, double *h);

/* Draws the current frame of the loaded scenes into the host's buffer: RGBA, 8 bits a channel,
 * straight alpha, rows from the top, `stride` bytes a row. width and height must be the screen's
 * (cm_screen); stride at least width * 4. Returns 0 on success; non-zero, writing nothing, for a
 * null module or buffer, another size or too short a row. */
int cm_render(cm_module *m, unsigned char *pixels, int width, int height, int stride);

#ifdef __cplusplus
}
#endif

#endif
