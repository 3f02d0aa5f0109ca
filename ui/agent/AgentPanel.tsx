import { MessageSquarePlus, Paperclip, Send, Square } from 'lucide-react';
import { useLayoutEffect, useRef, useState, type KeyboardEvent, type ReactNode } from 'react';
import { Button } from '../chrome/Button';
import { insideApplication } from '../chrome/copyText';
import { pasteClipboardText } from '../chrome/textClipboard';
import { useUiText } from '../editor/uiLanguage';
import { Panel } from '../panels/Panel';
import { shell } from '../shell';
import { EnginePicker, ModelRow } from './AgentChoices';
import { AttachmentThumbnails, MessageList } from './AgentMessageList';
import { CliMissingScreen, LoginNeededScreen } from './AgentSetupScreens';
import { agentStatusLine } from './agentStatusLine';
import { clipboardAttachment } from './clipboardAttachment';
import { admitAttachmentFiles, attachableTypes, attachmentFromDataUrl, type AttachmentNote } from './attachmentIntake';
import { maxAttachmentsPerMessage, type ImageAttachment } from './imageAttachment';
import type { AgentApi } from './useAgent';
import styles from './AgentPanel.module.css';

export interface AgentPanelProps {
  /** The dock's chip strip, shown as the title. */
  chips: ReactNode;
  agent: AgentApi;
  cliPath: string;
  onSetCliPath: (path: string) => void;
  codexPath: string;
  onSetCodexPath: (path: string) => void;
  /** Writes a text to the clipboard (the install commands' copy buttons). */
  onCopyText: (text: string) => Promise<void>;
  /** The next undo of the document takes back what the agent's latest edit changed. */
  agentEditUndoable: boolean;
}

function readAsDataUrl(file: File): Promise<string | null> {
  return new Promise((resolve) => {
    const reader = new FileReader();
    reader.onload = () => resolve(typeof reader.result === 'string' ? reader.result : null);
    reader.onerror = () => resolve(null);
    reader.readAsDataURL(file);
  });
}

/** The chat with the agent about the open document, or what to set up first. */
export function AgentPanel({ chips, agent, cliPath, onSetCliPath, codexPath, onSetCodexPath, onCopyText, agentEditUndoable }: AgentPanelProps) {
  const text = useUiText();
  const { availability, engine, engineLocked, conversation, checking } = agent;
  const running = conversation.running;
  const [input, setInput] = useState('');
  const [attachments, setAttachments] = useState<readonly ImageAttachment[]>([]);
  const [note, setNote] = useState<AttachmentNote | null>(null);
  const composing = useRef(false);
  const fileInput = useRef<HTMLInputElement>(null);
  const messages = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    const area = messages.current;
    if (area) area.scrollTop = area.scrollHeight;
  }, [conversation.items, running]);

  // Attachments read after the message went out belong to no message.
  const attachGeneration = useRef(0);
  const attachFiles = (files: readonly File[]) => {
    if (running || files.length === 0) return;
    const { accepted, note: problem } = admitAttachmentFiles(files, attachments.length);
    setNote(problem);
    const generation = attachGeneration.current;
    void Promise.all(accepted.map(readAsDataUrl)).then((urls) => {
      if (generation !== attachGeneration.current) return;
      const read = urls.flatMap((url) => (url === null ? [] : [attachmentFromDataUrl(url)].filter((a) => a !== null)));
      if (read.length > 0) setAttachments((current) => [...current, ...read].slice(0, maxAttachmentsPerMessage));
    });
  };

  const send = () => {
    const trimmed = input.trim();
    if (running || trimmed === '') return;
    agent.send(trimmed, attachments);
    attachGeneration.current += 1;
    setInput('');
    setAttachments([]);
    setNote(null);
  };

  // The application's web view hands the page no clipboard, so a paste asks the host: a copied
  // picture file or the clipboard's picture is attached, anything else pasted as text.
  const pasteThroughHost = async () => {
    const file = await clipboardAttachment(shell());
    if (file !== null) attachFiles([file]);
    else await pasteClipboardText();
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    const pasteKey = (event.ctrlKey || event.metaKey) && !event.shiftKey && !event.altKey && event.key.toLowerCase() === 'v';
    if (pasteKey && insideApplication()) {
      event.preventDefault();
      event.stopPropagation();
      void pasteThroughHost().catch((error: unknown) => console.error('agent: paste failed', error));
      return;
    }
    if (event.key !== 'Enter' || event.shiftKey) return;
    if (event.nativeEvent.isComposing || event.keyCode === 229 || composing.current) return;
    event.preventDefault();
    send();
  };

  const choices = !engineLocked && <EnginePicker engine={engine} engines={agent.engines} onSelect={agent.setEngine} />;
  const statusLine = agentStatusLine({ engine, auth: agent.auth, codexAuth: agent.codexAuth, conversation });

  let body: ReactNode;
  if (availability === 'checking') {
    body = <div>…</div>;
  } else if (availability === 'nocli') {
    body = (
      <>
        {choices}
        <CliMissingScreen
          key={engine}
          engine={engine}
          checking={checking}
          path={engine === 'claude' ? cliPath : codexPath}
          onSetPath={engine === 'claude' ? onSetCliPath : onSetCodexPath}
          onRefreshStatus={agent.refreshStatus}
          onCopyText={onCopyText}
        />
      </>
    );
  } else if (availability === 'nologin') {
    body = (
      <>
        {choices}
        <LoginNeededScreen engine={engine} checking={checking} onRefreshStatus={agent.refreshStatus} />
      </>
    );
  } else {
    const empty = conversation.items.length === 0;
    body = (
      <div
        className={styles.body}
        onDragOver={(event) => event.preventDefault()}
        onDrop={(event) => {
          event.preventDefault();
          event.stopPropagation();
          attachFiles([...event.dataTransfer.files]);
        }}
      >
        {empty && choices}
        {empty && !engineLocked && (
          <ModelRow
            engine={engine}
            model={agent.model}
            onSelectModel={agent.setModel}
            effort={agent.effort}
            onSelectEffort={agent.setEffort}
            codexModels={agent.codexModels}
          />
        )}
        <div className={styles.messages} ref={messages}>
          {empty ? <AgentEmptyState onExample={setInput} /> : <MessageList conversation={conversation} undoable={agentEditUndoable} />}
        </div>
        <div className={styles.statusLine} data-agent-status="">
          <span>{statusLine.text}</span>
          {statusLine.cost !== null && <span>{statusLine.cost}</span>}
        </div>
        {attachments.length > 0 && (
          <div className={styles.attachments} data-agent-attachments="">
            {attachments.map((attachment, index) => (
              <span key={index} className={styles.thumb}>
                <AttachmentThumbnails attachments={[attachment]} />
                <button
                  type="button"
                  className={styles.thumbRemove}
                  aria-label={text['agent.attachRemove']}
                  title={text['agent.attachRemove']}
                  data-agent-attach-remove=""
                  onClick={() => setAttachments((current) => current.filter((_, at) => at !== index))}
                >
                  ×
                </button>
              </span>
            ))}
          </div>
        )}
        {note !== null && <div data-agent-attach-note="">{text[note]}</div>}
        <div className={styles.inputRow}>
          <input
            ref={fileInput}
            type="file"
            multiple
            hidden
            accept={attachableTypes.join(',')}
            data-agent-attach-input=""
            onChange={(event) => {
              attachFiles([...(event.target.files ?? [])]);
              event.target.value = '';
            }}
          />
          <Button
            variant="ghost"
            size="sm"
            disabled={running}
            aria-label={text['agent.attach']}
            title={text['agent.attach']}
            data-agent-attach=""
            onClick={() => fileInput.current?.click()}
          >
            <Paperclip size={14} />
          </Button>
          <textarea
            className={styles.input}
            rows={2}
            value={input}
            disabled={running}
            placeholder={running ? text['agent.inputRunning'] : text['agent.inputPlaceholder']}
            data-agent-input=""
            onChange={(event) => setInput(event.target.value)}
            onKeyDown={onKeyDown}
            onCompositionStart={() => {
              composing.current = true;
            }}
            onCompositionEnd={() => {
              setTimeout(() => {
                composing.current = false;
              });
            }}
            onPaste={(event) => {
              const files = [...event.clipboardData.files];
              if (files.length === 0) return;
              event.preventDefault();
              attachFiles(files);
            }}
          />
          {running ? (
            <Button variant="secondary" size="sm" aria-label={text['agent.stop']} title={text['agent.stop']} onClick={agent.stop}>
              <Square size={12} fill="currentColor" />
            </Button>
          ) : (
            <Button
              variant="ai"
              size="sm"
              aria-label={text['agent.send']}
              title={text['agent.send']}
              disabled={input.trim() === ''}
              onClick={send}
            >
              <Send size={14} />
            </Button>
          )}
        </div>
      </div>
    );
  }

  return (
    <Panel
      title={chips}
      padded={false}
      className={styles.frame}
      bodyClassName={styles.content}
      actions={
        engineLocked && (
          <Button
            variant="ghost"
            size="xs"
            aria-label={text['agent.newConversation']}
            title={text['agent.newConversation']}
            data-agent-reset=""
            onClick={agent.reset}
          >
            <MessageSquarePlus size={14} />
          </Button>
        )
      }
    >
      <div data-agent-panel="" className={availability === 'ready' ? styles.content : styles.screen}>
        {body}
      </div>
    </Panel>
  );
}

function AgentEmptyState({ onExample }: { onExample: (text: string) => void }) {
  const text = useUiText();
  const examples = ['agent.exampleDarken', 'agent.exampleLayers', 'agent.exampleExport'] as const;
  return (
    <div className={styles.screen} data-agent-empty="">
      <strong>{text['agent.title']}</strong>
      <div>{text['agent.emptyDesc']}</div>
      <div className={styles.examples}>
        {examples.map((key) => (
          <Button key={key} variant="secondary" size="xs" className={styles.example} onClick={() => onExample(text[key])}>
            {text[key]}
          </Button>
        ))}
      </div>
      <div className={styles.caption}>{text['agent.promise']}</div>
    </div>
  );
}

