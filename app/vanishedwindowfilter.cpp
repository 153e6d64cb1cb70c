/*
 * Swallows one kind of X error among the native events, matched by its error code and the request
 * that caused it.
 */
#include "vanishedwindowfilter.h"

#include <QByteArray>

#include <xcb/xcb.h>

bool VanishedWindowFilter::nativeEventFilter(const QByteArray &eventType, void *message, long *result)
{
    Q_UNUSED(result)
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if (event->response_type != 0) // not an error
        return false;
    const auto *error = static_cast<const xcb_generic_error_t *>(message);
    // Returning true stops Qt from handling the event.
    return error->error_code == XCB_WINDOW && error->major_code == XCB_TRANSLATE_COORDINATES;
}
