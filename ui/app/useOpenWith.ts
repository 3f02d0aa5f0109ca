import { useEffect, useRef } from 'react';
import { invoke, listen, shell } from '../shell';
import { messageText } from '../shell/messageText';
import { pathsOf } from './classifyOpenPaths';

/** The host's event when the system hands documents to the running editor. */
export const openFilesEvent = 'ulo://open-files';

/**
 * Inside the application, hands `onOpen` the documents the host was given: those of the command
 * line and any handed over before the page was ready, then each later hand-over. The listener is in
 * place before the waiting list is taken, so no document given meanwhile is missed; one that comes
 * both ways opens once, as tabs never open a path twice.
 */
export function useOpenWith(onOpen: (paths: string[]) => void): void {
  const latest = useRef(onOpen);
  useEffect(() => {
    latest.current = onOpen;
  });

  useEffect(() => {
    if (shell().kind === 'browser') return;
    let mounted = true;
    const hand = (paths: string[]) => {
      if (mounted && paths.length > 0) latest.current(paths);
    };
    const logFailure = (error: unknown) => console.error('Failed to receive open-with files:', messageText(error));
    let unlisten: (() => void) | null = null;
    try {
      unlisten = listen(openFilesEvent, (payload) => {
        // The event's paths are also in the waiting list; taking it keeps the list from growing.
        invoke('take_pending_open_files').catch(() => undefined);
        hand(pathsOf(payload));
      });
      invoke('take_pending_open_files').then((paths) => hand(pathsOf(paths)), logFailure);
    } catch (error) {
      logFailure(error);
    }
    return () => {
      mounted = false;
      unlisten?.();
    };
  }, []);
}
