import { Check, X } from 'lucide-react';
import { useUiText } from '../editor/uiLanguage';
import type { AgentConversation, ToolCall } from './agentConversation';
import { attachmentDataUrl, type ImageAttachment } from './imageAttachment';
import { toolServerName } from './toolServerName';
import styles from './AgentPanel.module.css';

const toolPrefixes = [`mcp__${toolServerName}__`, `mcp__${toolServerName}-dev__`];

/** A tool's name as the user knows it: without the prefix that names our tool server. */
export function toolChipName(name: string): string {
  const prefix = toolPrefixes.find((entry) => name.startsWith(entry));
  return prefix === undefined ? name : name.slice(prefix.length);
}

function ToolChip({ call }: { call: ToolCall }) {
  const detail = call.status === 'error' && call.error ? call.error : call.input;
  return (
    <span className={styles.chip} data-status={call.status} data-agent-tool="">
      {call.status === 'running' ? '•' : call.status === 'ok' ? <Check size={12} /> : <X size={12} />}
      <span>{toolChipName(call.name)}</span>
      {detail !== '' && <span className={styles.chipDetail}>{detail}</span>}
    </span>
  );
}

export function AttachmentThumbnails({ attachments }: { attachments: readonly ImageAttachment[] }) {
  const text = useUiText();
  return (
    <div className={styles.attachments}>
      {attachments.map((attachment, index) => (
        <span key={index} className={styles.thumb}>
          <img src={attachmentDataUrl(attachment)} alt={text['agent.attachedImage']} />
        </span>
      ))}
    </div>
  );
}

/**
 * The conversation's items; once it stops after tool calls, the captions that close it, the one on
 * undo only while one undo takes back what the agent's latest edit changed.
 */
export function MessageList({ conversation, undoable }: { conversation: AgentConversation; undoable: boolean }) {
  const text = useUiText();
  const { items, running } = conversation;
  const last = items.at(-1);
  return (
    <>
      {items.map((item, index) => {
        switch (item.kind) {
          case 'user':
            return (
              <div key={index} className={styles.user} data-agent-item="user">
                {item.attachments && <AttachmentThumbnails attachments={item.attachments} />}
                {item.text}
              </div>
            );
          case 'assistant':
            return (
              <div
                key={index}
                className={`${styles.assistant} ${running && index === items.length - 1 ? styles.caret : ''}`}
                data-agent-item="assistant"
              >
                {item.text}
              </div>
            );
          case 'tool':
            return <ToolChip key={index} call={item.call} />;
          case 'notice':
            return (
              <div key={index} className={styles.notice} data-agent-item="notice">
                {item.text}
              </div>
            );
        }
      })}
      {running && last?.kind !== 'assistant' && <div className={`${styles.assistant} ${styles.caret}`} />}
      {!running && items.some((item) => item.kind === 'tool') && (
        <div className={styles.caption}>
          {undoable && <div data-agent-undo-caption="">{text['agent.captionUndo']}</div>}
          <div>{text['agent.captionProvenance']}</div>
        </div>
      )}
    </>
  );
}
