/*
 * Gives the C++ side plain C names to link against, so that only numbers, C strings and raw
 * buffers cross to the script. Texts are registered once under a number with lp_intern, and the
 * flat float arrays given to lp_draw and lp_prepare then refer to them by that number.
 */
#pragma once
// The functions of browser.js, as the web backend's C++ calls them. Only engine/backend/web uses
// these; the game and the programs go through WebBackend.
#include <cstdint>

extern "C" {
void lp_init(const char* canvasSelector);
int lp_art_state();
int lp_art_read();
void lp_art_first(const char* names);
int lp_art_first_in();
int lp_art_known(int nameId);
void lp_intern(int id, const char* text);
int lp_started();
void lp_canvas_size(float* out10);
int lp_page_held();
void lp_sound_hold(int on);
// The id is the caller's own: CanvasRenderer numbers its pictures itself and passes the same
// number to lp_picture_free.
void lp_picture(double id, const std::uint8_t* rgba, int width, int height);
void lp_picture_free(double id);
// `count` is the number of floats in the array, not of commands.
void lp_draw(const float* commands, int count);
int lp_prepare(const float* commands, int count, double milliseconds);
int lp_sound_start(const char* clip, int loop, float volume);
void lp_sound_halt(int voice);
int lp_sound_sounding(int voice);
int lp_sound_known(const char* clip);
int lp_open_url(const char* url);
void lp_full_screen(int on);
void lp_cursor(int visible);
void lp_trace_line(const char* line);
void lp_page_state(const char* state);
void lp_frame_time(const char* scene, double ms);
int lp_query_string(char* out, int size);
int lp_page_folder(char* out, int size);
void lp_console(int error, const char* line);
int lp_storage_get(const char* key, char* out, int size);
int lp_storage_set(const char* key, const char* text);
void lp_fetch(double id, const char* url, int picture, double maxBytes, double timeoutMs, int maxWidth, int maxHeight,
              const char* redirectHosts);
}
