import { useEffect, useRef, useState } from 'react';
import { listen, shell } from '../shell';
import { messageText } from '../shell/messageText';
import { classifyOpenPaths, pathsOf } from './classifyOpenPaths';

/** The host's event for files dragged over and dropped on the window. */
export const dragDropEvent = 'ulo://drag-drop';

export interface WindowDropHandlers {
  /** The documents of one drop, in the order given. */
  onOpenDocuments: (paths: string[]) => void;
  /** The first picture of one drop; without this handler pictures are left alone. */
  onImportImage?: (path: string) => void;
}

interface DragDropPayload {
  type?: unknown;
  paths?: unknown;
}

/**
 * Inside the application, watches files dragged onto the window: `dragging` is true while they
 * hover, and a drop hands its documents and its picture to the handlers. In a plain browser
 * nothing is dragged in this way and `dragging` stays false.
 */
export function useWindowDrop(handlers: WindowDropHandlers): { dragging: boolean } {
  const [dragging, setDragging] = useState(false);
  const latest = useRef(handlers);
  useEffect(() => {
    latest.current = handlers;
  });

  useEffect(() => {
    if (shell().kind === 'browser') return;
    try {
      return listen(dragDropEvent, (payload) => {
        const { type, paths } = (payload ?? {}) as DragDropPayload;
        if (type === 'over') setDragging(true);
        else if (type === 'leave') setDragging(false);
        else if (type === 'drop') {
          setDragging(false);
          const { docs, image } = classifyOpenPaths(pathsOf(paths));
          if (docs.length > 0) latest.current.onOpenDocuments(docs);
          if (image !== null) latest.current.onImportImage?.(image);
        }
      });
    } catch (error) {
      console.error('Failed to subscribe to drag-drop:', messageText(error));
    }
  }, []);

  return { dragging };
}
