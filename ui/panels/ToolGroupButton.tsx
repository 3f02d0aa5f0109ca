import { useEffect, useRef, useState, type PointerEvent as ReactPointerEvent } from 'react';
import { createPortal } from 'react-dom';
import { useShortcutText, withShortcut } from '../chrome/shortcutText';
import { ToolButton } from '../chrome/ToolButton';
import { useOutsidePress } from '../chrome/useOutsidePress';
import { Tooltip } from '../chrome/Tooltip';
import { useUiText } from '../editor/uiLanguage';
import styles from './Toolbox.module.css';
import { ToolIconView } from './ToolIconView';
import { groupButtonLabel, toolTitle } from './toolLabels';
import type { ToolEntry, ToolGroup } from './toolTable';

export interface ToolGroupButtonProps {
  group: ToolGroup;
  currentTool: string;
  onToolChange: (toolId: string) => void;
}

/** Where an open strip sits: beside the button's right edge, level with its top. */
interface StripPlace {
  left: number;
  top: number;
}

/** The member of the group under a pointer position, found through the element there. */
function memberAt(clientX: number, clientY: number): string | null {
  const element = document.elementFromPoint(clientX, clientY);
  const item = element?.closest<HTMLElement>('[data-group-tool]');
  return item?.dataset.groupTool ?? null;
}

/**
 * A rail button that stands for a group of tools. It shows the member used last; a press chooses
 * that member at once and opens a strip of all members beside the rail. Dragging onto a member and
 * releasing chooses it; a plain click leaves the strip open to choose from.
 */
export function ToolGroupButton({ group, currentTool, onToolChange }: ToolGroupButtonProps) {
  const text = useUiText();
  const shortcut = useShortcutText();
  const keyOf = (tool: ToolEntry) => shortcut(tool.command);

  const [shownId, setShownId] = useState(group.tools[0].id);
  const isMember = group.tools.some((tool) => tool.id === currentTool);
  // The member chosen last stays shown while other tools are in use.
  if (isMember && shownId !== currentTool) setShownId(currentTool);
  const shown = group.tools.find((tool) => tool.id === shownId) ?? group.tools[0];

  const [strip, setStrip] = useState<StripPlace | null>(null);
  const [hot, setHot] = useState<string | null>(null);
  const dragged = useRef(false);
  const captured = useRef(false);
  const buttonRef = useRef<HTMLButtonElement>(null);
  const stripRef = useRef<HTMLDivElement>(null);

  const close = () => {
    setStrip(null);
    setHot(null);
  };
  const choose = (toolId: string) => {
    onToolChange(toolId);
    close();
  };

  useOutsidePress([stripRef, buttonRef], close, strip !== null);
  useEffect(() => {
    if (!strip) return;
    const onKey = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.stopPropagation();
      event.preventDefault();
      close();
    };
    window.addEventListener('keydown', onKey, true);
    window.addEventListener('blur', close);
    window.addEventListener('resize', close);
    document.addEventListener('scroll', close, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      window.removeEventListener('blur', close);
      window.removeEventListener('resize', close);
      document.removeEventListener('scroll', close, true);
    };
  }, [strip]);

  const onPointerDown = (event: ReactPointerEvent<HTMLButtonElement>) => {
    if (event.button !== 0) return;
    onToolChange(shown.id);
    const rect = event.currentTarget.getBoundingClientRect();
    setStrip({ left: rect.right + 6, top: rect.top });
    dragged.current = false;
    event.currentTarget.setPointerCapture(event.pointerId);
    captured.current = true;
  };
  const onPointerMove = (event: ReactPointerEvent<HTMLButtonElement>) => {
    if (!captured.current) return;
    const member = memberAt(event.clientX, event.clientY);
    if (member !== null) dragged.current = true;
    setHot(member);
  };
  const onPointerUp = (event: ReactPointerEvent<HTMLButtonElement>) => {
    if (!captured.current) return;
    captured.current = false;
    if (event.currentTarget.hasPointerCapture(event.pointerId)) event.currentTarget.releasePointerCapture(event.pointerId);
    const member = memberAt(event.clientX, event.clientY);
    if (member !== null) choose(member);
    else if (dragged.current) close();
  };

  const title = text[group.titleKey];
  return (
    <>
      <Tooltip label={`${title}: ${toolTitle(text, shown)}`} kbd={keyOf(shown)} side="right" fixed>
        <ToolButton
          ref={buttonRef}
          iconOnly
          tipped
          active={isMember}
          label={groupButtonLabel(text, title, shown, group.tools, keyOf)}
          aria-haspopup="menu"
          aria-expanded={strip !== null}
          data-tool-group={group.titleKey}
          onPointerDown={onPointerDown}
          onPointerMove={onPointerMove}
          onPointerUp={onPointerUp}
        >
          <ToolIconView tool={shown} />
          <span className={styles.groupMark} />
        </ToolButton>
      </Tooltip>
      {strip &&
        createPortal(
          <div
            ref={stripRef}
            role="menu"
            aria-label={text[group.ariaKey]}
            className={styles.strip}
            style={{ left: strip.left, top: strip.top }}
            data-commit-shield=""
          >
            {group.tools.map((tool) => (
              <ToolButton
                key={tool.id}
                role="menuitem"
                iconOnly
                active={tool.id === currentTool}
                kbd={keyOf(tool)}
                label={withShortcut(text[tool.labelKey], keyOf(tool))}
                className={hot === tool.id ? styles.hot : undefined}
                data-group-tool={tool.id}
                onClick={() => choose(tool.id)}
              >
                <ToolIconView tool={tool} />
              </ToolButton>
            ))}
          </div>,
          document.body,
        )}
    </>
  );
}
