import { X } from 'lucide-react';
import type { ReactNode } from 'react';
import { classNames } from '../chrome/classNames';
import { useUiText } from '../editor/uiLanguage';
import floatingWindowStyles from '../stage/floatingWindow.module.css';
import { resizeEdges } from '../stage/resizeEdges';
import { useBoxResize } from '../stage/useBoxResize';
import { useDragMove } from '../stage/useDragMove';

export interface DetachedPanelWindowProps {
  title: string;
  x: number;
  y: number;
  w: number;
  h: number;
  /** Stacking order: the most recently focused window is highest. */
  z: number;
  onFocus: () => void;
  onMove: (x: number, y: number) => void;
  onResize: (w: number, h: number, x: number, y: number) => void;
  onDock: () => void;
  children: ReactNode;
}

/** The smallest side a window is dragged to; the stored width is raised further by the panel list. */
const minWindowSide = 120;

/** A dock panel in its own window over the stage, moved by its title bar and resized by its edges. */
export function DetachedPanelWindow(props: DetachedPanelWindowProps) {
  const { title, x, y, w, h, z, onFocus, onMove, onResize, onDock, children } = props;
  const text = useUiText();
  const dragMove = useDragMove(x, y, onMove);
  const resizeHandle = useBoxResize({ boxW: w, boxH: h, x, y, min: minWindowSide, onResize });
  return (
    <div
      className={floatingWindowStyles.window}
      style={{ left: x, top: y, width: w, height: h, zIndex: z }}
      role="dialog"
      aria-label={text['panelFloat.aria'](title)}
      data-panel-window={title}
      onPointerDownCapture={onFocus}
    >
      {resizeEdges.map((edge) => (
        <div
          key={edge}
          className={classNames(floatingWindowStyles.handle, floatingWindowStyles[edge])}
          data-resize-edge={edge}
          {...resizeHandle(edge)}
        />
      ))}
      <div className={floatingWindowStyles.bar} title={text['float.barHint']} {...dragMove}>
        <span className={floatingWindowStyles.title}>{title}</span>
        <button
          type="button"
          className={floatingWindowStyles.barButton}
          aria-label={text['panelFloat.dock']}
          title={text['panelFloat.dockHint']}
          onClick={onDock}
        >
          <X size={14} />
        </button>
      </div>
      <div className={floatingWindowStyles.content}>{children}</div>
    </div>
  );
}
