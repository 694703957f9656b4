/* How long a window keeps the system waiting: pings the window as a window manager does
   (_NET_WM_PING) and times each answer, one ping in flight, the next 10 ms after each answer.
   The answers go to the window manager only (the client holding the root window's substructure
   redirect): on a display without one this program takes that part, and maps and places the
   windows that come up meanwhile (a message box) as they ask.
     x11_ping WINDOW          pings until the window is gone, then prints
                              "pings N longest MS median MS"
     x11_ping close WINDOW    asks the window to close as a window manager's close box does
                              (WM_DELETE_WINDOW)
   WINDOW is the window's id (decimal or 0x hex). Built by bench/live.sh. */
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <xcb/xcb.h>

static xcb_atom_t Atom(xcb_connection_t* x, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, (uint16_t)strlen(name), name), NULL);
  const xcb_atom_t atom = reply ? reply->atom : XCB_ATOM_NONE;
  free(reply);
  return atom;
}

static double Now(void) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (double)now.tv_sec * 1000 + (double)now.tv_nsec / 1e6;
}

static void Send(xcb_connection_t* x, xcb_window_t window, xcb_atom_t protocols, xcb_atom_t what, uint32_t stamp) {
  xcb_client_message_event_t message;
  memset(&message, 0, sizeof message);
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = protocols;
  message.data.data32[0] = what;
  message.data.data32[1] = stamp;
  message.data.data32[2] = window;
  /* Checked: the server has taken it when this returns. */
  free(xcb_request_check(x, xcb_send_event_checked(x, 0, window, XCB_EVENT_MASK_NO_EVENT, (const char*)&message)));
}

static int Compare(const void* a, const void* b) {
  const double d = *(const double*)a - *(const double*)b;
  return d < 0 ? -1 : d > 0;
}

int main(int argc, char** argv) {
  const int closing = argc == 3 && strcmp(argv[1], "close") == 0;
  if (argc != 2 && !closing) {
    fprintf(stderr, "usage: x11_ping [close] WINDOW\n");
    return 2;
  }
  const xcb_window_t window = (xcb_window_t)strtoul(argv[argc - 1], NULL, 0);
  int screenNumber = 0;
  xcb_connection_t* x = xcb_connect(NULL, &screenNumber);
  if (xcb_connection_has_error(x)) return 1;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(x)).data->root;
  const xcb_atom_t protocols = Atom(x, "WM_PROTOCOLS");
  if (closing) {
    Send(x, window, protocols, Atom(x, "WM_DELETE_WINDOW"), XCB_CURRENT_TIME);
    xcb_disconnect(x);
    return 0;
  }
  const xcb_atom_t ping = Atom(x, "_NET_WM_PING");
  /* The answer comes to the root window; the window's end shows there too. */
  const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT;
  xcb_generic_error_t* taken = xcb_request_check(x, xcb_change_window_attributes_checked(x, root, XCB_CW_EVENT_MASK, &mask));
  if (taken) {
    fprintf(stderr, "x11_ping: a window manager runs: its answers cannot be seen\n");
    return 1;
  }

  size_t count = 0, room = 1024;
  double* times = malloc(room * sizeof *times);
  uint32_t stamp = 1;
  double sent = Now();
  Send(x, window, protocols, ping, stamp);
  struct pollfd wait = {xcb_get_file_descriptor(x), POLLIN, 0};
  for (int gone = 0; !gone;) {
    xcb_generic_event_t* event = xcb_poll_for_event(x);
    if (!event) {
      if (xcb_connection_has_error(x)) break;
      poll(&wait, 1, 1000);
      continue;
    }
    const int type = event->response_type & 0x7f;
    if (type == XCB_MAP_REQUEST) {
      xcb_map_window(x, ((xcb_map_request_event_t*)event)->window);
      xcb_flush(x);
    }
    if (type == XCB_CONFIGURE_REQUEST) {
      const xcb_configure_request_event_t* asked = (const xcb_configure_request_event_t*)event;
      uint32_t values[7];
      int n = 0;
      if (asked->value_mask & XCB_CONFIG_WINDOW_X) values[n++] = (uint32_t)asked->x;
      if (asked->value_mask & XCB_CONFIG_WINDOW_Y) values[n++] = (uint32_t)asked->y;
      if (asked->value_mask & XCB_CONFIG_WINDOW_WIDTH) values[n++] = asked->width;
      if (asked->value_mask & XCB_CONFIG_WINDOW_HEIGHT) values[n++] = asked->height;
      if (asked->value_mask & XCB_CONFIG_WINDOW_BORDER_WIDTH) values[n++] = asked->border_width;
      if (asked->value_mask & XCB_CONFIG_WINDOW_SIBLING) values[n++] = asked->sibling;
      if (asked->value_mask & XCB_CONFIG_WINDOW_STACK_MODE) values[n++] = asked->stack_mode;
      xcb_configure_window(x, asked->window, asked->value_mask, values);
      xcb_flush(x);
    }
    if (type == XCB_DESTROY_NOTIFY && ((xcb_destroy_notify_event_t*)event)->window == window) gone = 1;
    if (type == XCB_UNMAP_NOTIFY && ((xcb_unmap_notify_event_t*)event)->window == window) gone = 1;
    if (type == XCB_CLIENT_MESSAGE) {
      const xcb_client_message_event_t* answer = (const xcb_client_message_event_t*)event;
      if (answer->type == protocols && answer->data.data32[0] == ping && answer->data.data32[1] == stamp) {
        if (count == room) times = realloc(times, (room *= 2) * sizeof *times);
        times[count++] = Now() - sent;
        struct timespec pause = {0, 10000000};
        nanosleep(&pause, NULL);
        sent = Now();
        Send(x, window, protocols, ping, ++stamp);
      }
    }
    free(event);
  }
  /* The ping still unanswered when the window went counts as long as it waited. */
  if (count == room) times = realloc(times, (room + 1) * sizeof *times);
  times[count++] = Now() - sent;
  qsort(times, count, sizeof *times, Compare);
  printf("pings %zu longest %.0f median %.0f\n", count, times[count - 1], times[count / 2]);
  xcb_disconnect(x);
  return 0;
}
