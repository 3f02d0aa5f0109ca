import { useEffect } from 'react';
import { invoke, listen, shell } from '../shell';

/** The host's event when the user asks to close the window; while the page listens, it decides. */
export const closeRequestedEvent = 'ulo://close-requested';

/**
 * Inside the application, takes the window's close request over: `beforeClose` runs to its end (a
 * settings change still waiting is written) and then the window goes. In a plain browser there is
 * no such request.
 */
export function useCloseRequest(beforeClose: () => Promise<void>): void {
  useEffect(() => {
    if (shell().kind === 'browser') return;
    return listen(closeRequestedEvent, () => {
      void beforeClose()
        .then(() => invoke('plugin:window|destroy'))
        .catch((error: unknown) => console.error('failed to destroy window', error));
    });
  }, [beforeClose]);
}
