import { useEffect, useState, useSyncExternalStore } from 'react';
import { EditorApi, type EditorOptions } from './editorApi';
import { defaultSettings } from './settingsSchema';

/** The callbacks the window gives the editor; the latest ones are called. */
type EditorCallbacks = Omit<EditorOptions, 'width' | 'height' | 'initialColors' | 'toolStorage' | 'frameScheduler'>;

export interface UseEditorOptions extends EditorCallbacks {
  /** The first document's size and palette; read once, when the editor is made. */
  width?: number;
  height?: number;
  initialColors?: EditorOptions['initialColors'];
}

class LatestCallbacks {
  constructor(public current: EditorCallbacks) {}

  update(callbacks: EditorCallbacks): void {
    this.current = callbacks;
  }
}

/**
 * The window's one editor-state object, made on first render and kept for the window's life. The
 * component re-renders whenever the editor's state changes; the callbacks it hands in are read
 * afresh on every call, so they may change between renders.
 */
export function useEditor(options: UseEditorOptions): EditorApi {
  // A box of the latest callbacks, made once, that the editor's own callbacks read from when called.
  const [callbacks] = useState(() => new LatestCallbacks(options));
  useEffect(() => callbacks.update(options));
  const [editor] = useState(
    () =>
      new EditorApi({
        width: options.width,
        height: options.height,
        initialColors: options.initialColors,
        getDescribeContext: () => callbacks.current.getDescribeContext?.(),
        onInkNotice: (kind) => callbacks.current.onInkNotice?.(kind),
        onMoveFeedback: (kind, layerName) => callbacks.current.onMoveFeedback?.(kind, layerName),
        setReference: (args) => callbacks.current.setReference?.(args),
        getHost: () => callbacks.current.getHost?.(),
        getReference: (maxSide) => callbacks.current.getReference?.(maxSide),
        getSettings: () => callbacks.current.getSettings?.() ?? defaultSettings(),
      }),
  );
  useSyncExternalStore(editor.subscribe, () => editor.stateVersion);
  return editor;
}
