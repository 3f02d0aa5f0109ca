import { Pin, X } from 'lucide-react';
import type { MouseEvent, ReactNode } from 'react';
import { classNames } from '../chrome/classNames';
import { useUiText } from '../editor/uiLanguage';
import styles from './floatingWindow.module.css';
import frameStyles from './floatWindowFrame.module.css';
import { resizeEdges, type ResizeEdge } from './resizeEdges';
import type { ResizeHandleHandlers } from './useBoxResize';
import type { DragMoveHandlers } from './useDragMove';

export interface FloatWindowFrameProps {
  title: string;
  ariaLabel: string;
  barHint: string;
  closeHint: string;
  /** Where the window stands and whether it is pinned above the others. */
  view: { x: number; y: number; pinned: boolean };
  /** The window's width in CSS pixels. */
  width: number;
  hidden: boolean;
  dragMove: DragMoveHandlers;
  resizeHandle: (edge: ResizeEdge) => ResizeHandleHandlers;
  /** What the frame's own controls do: raise the window, pin it, close it. */
  actions: { focus: () => void; togglePin: () => void; close: () => void };
  onBarDoubleClick?: () => void;
  onContextMenu: (event: MouseEvent<HTMLElement>) => void;
  /** The picture. */
  children: ReactNode;
  /** The row of small buttons under the picture. */
  foot: ReactNode;
}

/** The frame shared by preview and reference windows: title bar, body, foot row and resize edges. */
export function FloatWindowFrame(props: FloatWindowFrameProps) {
  const text = useUiText();
  const { title, width, hidden, dragMove, resizeHandle } = props;
  const { x, y, pinned } = props.view;
  const { focus: onFocus, togglePin: onTogglePin, close: onClose } = props.actions;
  return (
    <div
      className={styles.window}
      style={{ left: x, top: y, width, zIndex: pinned ? 8 : 6, display: hidden ? 'none' : undefined }}
      role="dialog"
      aria-label={props.ariaLabel}
      data-float-window={title}
      onPointerDownCapture={onFocus}
    >
      {resizeEdges.map((edge) => (
        <div key={edge} className={classNames(styles.handle, styles[edge])} data-resize-edge={edge} {...resizeHandle(edge)} />
      ))}
      <div
        className={classNames(styles.bar, frameStyles.bar)}
        title={props.barHint}
        onDoubleClick={props.onBarDoubleClick}
        onContextMenu={props.onContextMenu}
        {...dragMove}
      >
        <span className={styles.title}>{title}</span>
        <button
          type="button"
          className={styles.barButton}
          aria-label={text['float.pinAria']}
          aria-pressed={pinned}
          title={pinned ? text['float.pinOffHint'] : text['float.pinOnHint']}
          onClick={onTogglePin}
        >
          <Pin size={12} />
        </button>
        <button type="button" className={styles.barButton} aria-label={text['float.closeAria']} title={props.closeHint} onClick={onClose}>
          <X size={14} />
        </button>
      </div>
      <div className={frameStyles.body} onContextMenu={props.onContextMenu}>
        {props.children}
      </div>
      <div className={frameStyles.foot}>{props.foot}</div>
    </div>
  );
}
